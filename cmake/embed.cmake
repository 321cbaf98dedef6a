# embed_file(<target> <file> <symbol>) compiles a file's bytes into the target. The code that uses them declares
#
#   namespace embedded { extern const std::string_view <symbol>; }
#
# The file may be the output of a custom command of the same folder.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${INPUT} bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  file(SIZE ${INPUT} size)
  file(WRITE ${OUTPUT} "#include <string_view>\nnamespace embedded {\n"
       "extern const std::string_view ${SYMBOL}{\"${bytes}\", ${size}};\n}\n")
  return()
endif()

function(embed_file target file symbol)
  cmake_path(ABSOLUTE_PATH file)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(OUTPUT ${source} DEPENDS ${file} VERBATIM
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DSYMBOL=${symbol}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  add_library(embed_${symbol} OBJECT ${source})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:embed_${symbol}>)
endfunction()
