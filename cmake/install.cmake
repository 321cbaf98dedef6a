# `cmake --install build/release [--prefix <folder>]` gathers a folder that runs by itself, wherever it is moved to:
# the program, "play", which starts it, and in "assets" the packs of cmake/packs.cmake and the files that stay loose.

include(cmake/packs.cmake)

# It is one game's folder, not something to spread over /usr/local.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set_property(CACHE CMAKE_INSTALL_PREFIX PROPERTY VALUE ${PROJECT_BINARY_DIR}/install)
endif()
set(CMAKE_INSTALL_MESSAGE LAZY)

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
