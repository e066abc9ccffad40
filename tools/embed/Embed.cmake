# kavrin_embed(TARGET name OUTPUT file.cpp FILES a.bmp b.wav SYMBOLS kSheet kSound1
#              [NAMESPACE ns] [DEPENDS targets...])
#
# Makes the static library TARGET from OUTPUT (in the current binary folder) and a header of
# the same name ending in .h, which declares each SYMBOL as a std::span<const unsigned char>
# over the bytes of the FILE at the same place in the list. Link TARGET and include the header
# by its file name. The files are embedded again whenever one of them or the tool changes;
# FILES made by another folder's custom command also need their producing target in DEPENDS.
#
# The function may be called before tools/embed is added: the tool is found by its target
# name when the build is generated.
include_guard(GLOBAL)

function(kavrin_embed)
  cmake_parse_arguments(PARSE_ARGV 0 EMBED "" "TARGET;OUTPUT;NAMESPACE" "FILES;SYMBOLS;DEPENDS")
  if(NOT EMBED_TARGET OR NOT EMBED_OUTPUT)
    message(FATAL_ERROR "kavrin_embed: TARGET and OUTPUT are required")
  endif()
  list(LENGTH EMBED_FILES file_count)
  list(LENGTH EMBED_SYMBOLS symbol_count)
  if(file_count EQUAL 0 OR NOT file_count EQUAL symbol_count)
    message(FATAL_ERROR "kavrin_embed: FILES and SYMBOLS must be two lists of the same length")
  endif()

  cmake_path(ABSOLUTE_PATH EMBED_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} OUTPUT_VARIABLE source)
  cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
  cmake_path(GET header PARENT_PATH header_folder)

  set(pairs "")
  set(inputs "")
  math(EXPR last "${file_count} - 1")
  foreach(i RANGE ${last})
    list(GET EMBED_FILES ${i} file)
    list(GET EMBED_SYMBOLS ${i} symbol)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND pairs "${symbol}=${file}")
    list(APPEND inputs "${file}")
  endforeach()
  set(namespace_option "")
  if(EMBED_NAMESPACE)
    set(namespace_option --namespace ${EMBED_NAMESPACE})
  endif()

  add_custom_command(
    OUTPUT ${source} ${header}
    COMMAND kavrin-embed ${namespace_option} ${source} ${header} ${pairs}
    DEPENDS kavrin-embed ${inputs} ${EMBED_DEPENDS}
    COMMENT "Embedding ${file_count} file(s) into ${EMBED_OUTPUT}"
    VERBATIM
  )
  add_library(${EMBED_TARGET} STATIC ${source} ${header})
  target_include_directories(${EMBED_TARGET} PUBLIC ${header_folder})
endfunction()
