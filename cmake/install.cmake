# `cmake --install build/release [--prefix <folder>]` gathers a folder that runs by itself, wherever it is moved to:
# the program, "play", which starts it, and in "assets" the packs of cmake/packs.cmake and the files that stay loose.

include(cmake/packs.cmake)

# It is one game's folder, not something to spread over /usr/local.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set_property(CACHE CMAKE_INSTALL_PREFIX PROPERTY VALUE ${PROJECT_BINARY_DIR}/install)
endif()
set(CMAKE_INSTALL_MESSAGE LAZY)

# The packs are made by the build, and an install only copies them: content that was added or changed since the last
# build would be missing from the installed game, or older there. The install then stops and says so.
install(CODE "set(pack_lists \"${PACK_LISTS}\")
set(packs \"${PACKS}\")
set(loose_assets \"${LOOSE_ASSETS}\")
set(assets_folder \"${PROJECT_SOURCE_DIR}/assets\")
set(build_folder \"${PROJECT_BINARY_DIR}\")")
install(CODE [[
cmake_policy(SET CMP0057 NEW)
# Each pack is made again only when a file of its own list changes, so each file is compared with its own pack.
set(packed "")
set(stale "")
foreach(list pack IN ZIP_LISTS pack_lists packs)
  if(NOT EXISTS "${pack}")
    message(FATAL_ERROR "${pack} has not been built: build first, with cmake --build ${build_folder}")
  endif()
  file(TIMESTAMP "${pack}" made "%s" UTC)
  file(STRINGS "${list}" names)
  foreach(name IN LISTS names)
    list(APPEND packed "${name}")
    if(EXISTS "${assets_folder}/${name}")
      file(TIMESTAMP "${assets_folder}/${name}" changed "%s" UTC)
      if(changed GREATER made)
        list(APPEND stale "${name}")
      endif()
    endif()
  endforeach()
endforeach()
# A file that no pack lists was added after the build was configured.
file(GLOB_RECURSE present RELATIVE "${assets_folder}" "${assets_folder}/*")
foreach(name IN LISTS present)
  if(NOT name IN_LIST loose_assets AND NOT name IN_LIST packed)
    list(APPEND stale "${name}")
  endif()
endforeach()
if(stale)
  list(JOIN stale "
  " stale_names)
  message(FATAL_ERROR "The packs are older than these files of assets/, which the installed game would lack or have "
                      "in an older form:
  ${stale_names}
Build first, with cmake --build ${build_folder}, and "
                      "install again.")
endif()
]])

# A loose file wins over a packed one, so a copy of a packed file that an earlier install left there would hide the
# new packs. Only the names of packed files are removed: the folder may hold other things of its owner's.
install(CODE "set(pack_lists \"${PACK_LISTS}\")")
install(CODE [[
foreach(list IN LISTS pack_lists)
  file(STRINGS "${list}" names)
  foreach(name IN LISTS names)
    file(REMOVE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/assets/${name}")
  endforeach()
endforeach()
]])
install(TARGETS trailwarden DESTINATION .)
install(FILES ${PACKS} DESTINATION assets)
foreach(loose ${LOOSE_ASSETS})
  cmake_path(GET loose PARENT_PATH folder)
  install(FILES assets/${loose} DESTINATION assets/${folder})
endforeach()
install(PROGRAMS cmake/launcher.sh DESTINATION . RENAME play)

# The same folder inside the build, for the tests and benchmarks of the installed game.
set(INSTALLED_FOLDER ${PROJECT_BINARY_DIR}/installed)
add_custom_target(installed DEPENDS trailwarden packs VERBATIM
  COMMAND sh -c "'${CMAKE_COMMAND}' --install '${PROJECT_BINARY_DIR}' --prefix '${INSTALLED_FOLDER}' >/dev/null")
