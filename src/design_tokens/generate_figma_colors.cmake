# cmake -DDATA=figma_color.tsv -DOUT=<folder of the generated headers> -DCATALOG=<Colors.json> -P ...
#
# Checks every row of the application's colour tokens and writes:
#   OUT/design_tokens/figma_color_table.h       the rows as a constexpr array indexed by raw value
#   OUT/design_tokens/figma_color_cases.inc     the tokens by name, declared inside FigmaColor
#   OUT/design_tokens/figma_color_values.inc    their values
#   CATALOG                                     the application's colour catalogue: every asset name
#                                               with its light colour and its fallback as the dark one
include(${CMAKE_CURRENT_LIST_DIR}/token_table_generator.cmake)

token_table_rows(${DATA} _rows)
set(_table "")
set(_cases "")
set(_values "")
set(_catalog "")
set(_expected 0)
foreach(_row IN LISTS _rows)
  token_table_fields(${DATA} "${_row}" 4 "raw value, name, fallback and light colour" _fields)
  list(GET _fields 0 _raw)
  list(GET _fields 1 _name)
  list(GET _fields 2 _fallback)
  list(GET _fields 3 _light)
  if(NOT _raw STREQUAL _expected)
    token_table_fail(${DATA} "${_row}" "raw value ${_expected} is next")
  endif()
  token_table_check_name(${DATA} "${_row}" "${_name}")
  token_table_check_fallback(${DATA} "${_row}" "${_fallback}")
  token_table_check_fallback(${DATA} "${_row}" "${_light}")
  token_table_identifier(${_name} _id)
  string(APPEND _table "    {\"vx_figma_${_name}\", \"${_fallback}\"},\n")
  string(APPEND _cases "    static const FigmaColor ${_id};\n")
  string(APPEND _values "inline constexpr FigmaColor FigmaColor::${_id}{${_raw}};\n")
  if(_expected GREATER 0)
    string(APPEND _catalog ",\n")
  endif()
  string(APPEND _catalog "  \"vx_figma_${_name}\": {\"light\": \"${_light}\", \"dark\": \"${_fallback}\"}")
  math(EXPR _expected "${_expected} + 1")
endforeach()

set(_banner "// Generated from figma_color.tsv by generate_figma_colors.cmake: edit the data file.\n")
write_if_changed(${OUT}/design_tokens/figma_color_table.h "${_banner}#pragma once

#include <array>
#include <string_view>

namespace figma_color_table {

struct Row {
    std::string_view assetName;
    std::string_view fallback;
};

inline constexpr std::array<Row, ${_expected}> kRows{{
${_table}}};

}  // namespace figma_color_table
")
write_if_changed(${OUT}/design_tokens/figma_color_cases.inc "${_banner}${_cases}")
write_if_changed(${OUT}/design_tokens/figma_color_values.inc "${_banner}${_values}")
file(WRITE ${CATALOG} "{\n${_catalog}\n}\n")
