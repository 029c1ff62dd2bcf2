# The built-in templates are stored as JSON files and compiled in as text: the basic template
# (default_template.json, named osnoven), then every theme of themes/ in the order below; a theme
# file not named there follows the others, by its name. The title is each file's meta.name, read
# here so that listing the templates parses none of them.
set(KVILO_THEME_ORDER
    esen zima prolet lyato uchilishte semeystvo zhivotni praznitsi grad prikazki hrana balgaria)

set(template_dir ${CMAKE_CURRENT_SOURCE_DIR}/template)
file(GLOB theme_files CONFIGURE_DEPENDS ${template_dir}/themes/*.json)
set(builtin_files ${template_dir}/default_template.json)
foreach(name IN LISTS KVILO_THEME_ORDER)
  set(theme ${template_dir}/themes/${name}.json)
  if(theme IN_LIST theme_files)
    list(APPEND builtin_files ${theme})
    list(REMOVE_ITEM theme_files ${theme})
  endif()
endforeach()
list(SORT theme_files)
list(APPEND builtin_files ${theme_files})

# `text` as a C++ string literal of \x escapes, byte for byte, whatever it holds.
function(kvilo_escaped_literal out hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

set(entries "")
foreach(file IN LISTS builtin_files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  get_filename_component(name ${file} NAME_WE)
  if(file STREQUAL ${template_dir}/default_template.json)
    set(name osnoven)
  endif()
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${file}: a built-in template's name is small Latin letters, digits and _")
  endif()
  file(READ ${file} text)
  string(JSON title ERROR_VARIABLE no_title GET "${text}" meta name)
  if(no_title)
    set(title ${name})
  endif()
  file(READ ${file} text_hex HEX)
  string(HEX "${title}" title_hex)
  string(LENGTH "${text_hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(LENGTH "${title_hex}" hex_length)
  math(EXPR title_size "${hex_length} / 2")
  kvilo_escaped_literal(text_literal "${text_hex}")
  kvilo_escaped_literal(title_literal "${title_hex}")
  string(APPEND entries
    "    BuiltinTemplate{\"${name}\", {${title_literal}, ${title_size}},\n"
    "                    {${text_literal}, ${size}}},\n")
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/template/builtin_templates_data.hpp
     CONTENT "#pragma once

// Generated at configure time from the built-in templates' JSON files.
#include <array>

#include \"template/builtin_templates.hpp\"

namespace kvilo {

inline constexpr std::array BUILTIN_TEMPLATES = {
${entries}};

}  // namespace kvilo
" @ONLY)
