# The build packs the content of assets/ with tools/packer, for the installed game; ./play reads the loose files.
# A file goes to the first pack whose pattern matches its path, and the rest to "data". Pictures, sound and movies
# are most of the bytes, and a shipped game keeps them apart so that each kind can be replaced or patched by itself.
set(pack_names movies sound pictures data)
set(pack_patterns "^movies/" "\\.ogg$" "\\.(png|jpg)$" ".")
# Never packed: the settings, which the engine reads before it mounts the packs, and the font's licence, which has to
# stay readable beside the font.
set(loose_patterns "^settings\\.xml$" "^fonts/OFL\\.txt$" "^fonts/DejaVu\\.txt$")

set(PACK_FOLDER ${PROJECT_BINARY_DIR}/packs)
file(GLOB_RECURSE unpacked CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
set(LOOSE_ASSETS "")
foreach(pattern ${loose_patterns})
  set(matches ${unpacked})
  list(FILTER matches INCLUDE REGEX "${pattern}")
  list(APPEND LOOSE_ASSETS ${matches})
  list(FILTER unpacked EXCLUDE REGEX "${pattern}")
endforeach()

set(PACKS "")
set(PACK_LISTS "")
foreach(pack pattern IN ZIP_LISTS pack_names pack_patterns)
  set(members ${unpacked})
  list(FILTER members INCLUDE REGEX "${pattern}")
  list(FILTER unpacked EXCLUDE REGEX "${pattern}")
  list(JOIN members "\n" names)
  set(list ${PACK_FOLDER}/${pack}.txt)
  set(output ${PACK_FOLDER}/${pack}.qmp)
  # Written only when it changes, so that a new configuration packs nothing again.
  file(CONFIGURE OUTPUT ${list} CONTENT "${names}\n" @ONLY)
  list(TRANSFORM members PREPEND ${PROJECT_SOURCE_DIR}/assets/)
  add_custom_command(OUTPUT ${output} DEPENDS packer ${list} ${members} COMMENT "Packing ${pack}.qmp" VERBATIM
    COMMAND packer pack ${PROJECT_SOURCE_DIR}/assets ${output} ${list})
  list(APPEND PACKS ${output})
  list(APPEND PACK_LISTS ${list})
endforeach()
add_custom_target(packs ALL DEPENDS ${PACKS})
