# The installed libraries, as one imported target for each group of users.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(missing_libraries "")
macro(find_libraries group)
  pkg_check_modules(${group} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT ${group}_FOUND)
    foreach(module ${ARGN})
      execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --exists ${module} RESULT_VARIABLE absent)
      if(absent)
        list(APPEND missing_libraries ${module})
      endif()
    endforeach()
  endif()
endmacro()

find_libraries(HostLibraries sdl2 epoxy)
find_libraries(EngineLibraries luajit libpng libjpeg libopenjp2 zlib ogg vorbis vorbisfile protobuf-lite tinyxml2 nettle)
find_libraries(MovieLibraries ogg)
# Of these only the headers are used at build time: each library is opened when it is first needed.
find_libraries(TransferLibrary libcurl)
find_libraries(VideoLibrary theora)
find_libraries(FreeType freetype2)
find_libraries(TestLibraries gtest gmock vorbis vorbisenc theoraenc)
find_libraries(BenchmarkLibraries benchmark)
find_libraries(FloorLibraries sdl2 epoxy)

find_program(PROTOC protoc)
if(NOT PROTOC)
  list(APPEND missing_libraries protoc)
endif()

if(missing_libraries)
  list(JOIN missing_libraries ", " names)
  message(FATAL_ERROR "Please install the development files of: ${names}. packages.txt has their Debian names.")
endif()
