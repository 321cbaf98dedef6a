# `cmake --install build/release [--prefix <folder>]` gathers a folder that runs by itself, wherever it is moved to:
# the program, its assets and "play", which starts it.

# It is one game's folder, not something to spread over /usr/local.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set_property(CACHE CMAKE_INSTALL_PREFIX PROPERTY VALUE ${PROJECT_BINARY_DIR}/install)
endif()

install(TARGETS trailwarden DESTINATION .)
install(DIRECTORY assets DESTINATION . MESSAGE_NEVER)
install(PROGRAMS cmake/launcher.sh DESTINATION . RENAME play)
