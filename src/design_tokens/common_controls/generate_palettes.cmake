# cmake -DDATA=figma_palettes.tsv -DOUT=<folder of the generated headers> -DCATALOG=<Colors.json> -P ...
#
# Checks every row of the common colour tokens and writes:
#   OUT/design_tokens/common_controls/figma_palette_table.h   the tokens, and each palette's asset
#                                                              names and fallbacks indexed by raw value
#   OUT/design_tokens/common_controls/common_color_cases.inc  the common tokens by name, declared inside
#                                                              VXCommonCocoaControls_FigmaColor
#   OUT/design_tokens/common_controls/common_color_values.inc their values
#   CATALOG   the package bundle's colour catalogue: every palette's asset names with their light
#             colours and their fallbacks as the dark ones
include(${CMAKE_CURRENT_LIST_DIR}/../token_table_generator.cmake)

# The palettes in the order of the appearances' raw values, by their asset-name prefix.
set(_palettes ol kq gmr orx cv)
set(_prefix "vx_figma_vxcommoncocoacontrols_")

token_table_rows(${DATA} _rows)
set(_tokens "")
set(_cases "")
set(_values "")
set(_catalog "")
set(_tokenCount 0)
set(_next 0)
foreach(_p IN LISTS _palettes)
  set(_entries_${_p} "")
endforeach()
foreach(_row IN LISTS _rows)
  token_table_fields(${DATA} "${_row}" 12 "index, name, five fallbacks and five light colours" _fields)
  list(GET _fields 0 _index)
  list(GET _fields 1 _name)
  if(NOT _index MATCHES "^[0-9]+$" OR _index LESS _next OR _index GREATER 255)
    token_table_fail(${DATA} "${_row}" "indices ascend, from ${_next} to 255 at the most")
  endif()
  token_table_check_name(${DATA} "${_row}" "${_name}")
  # Raw values between tokens are no case.
  while(_next LESS _index)
    foreach(_p IN LISTS _palettes)
      string(APPEND _entries_${_p} "    {},\n")
    endforeach()
    math(EXPR _next "${_next} + 1")
  endwhile()
  set(_column 2)
  foreach(_p IN LISTS _palettes)
    list(GET _fields ${_column} _fallback)
    math(EXPR _lightColumn "${_column} + 5")
    list(GET _fields ${_lightColumn} _light)
    token_table_check_fallback(${DATA} "${_row}" "${_fallback}")
    token_table_check_fallback(${DATA} "${_row}" "${_light}")
    string(APPEND _entries_${_p} "    {\"${_prefix}${_p}_${_name}\", \"${_fallback}\"},\n")
    if(NOT _catalog STREQUAL "")
      string(APPEND _catalog ",\n")
    endif()
    string(APPEND _catalog "  \"${_prefix}${_p}_${_name}\": {\"light\": \"${_light}\", \"dark\": \"${_fallback}\"}")
    math(EXPR _column "${_column} + 1")
  endforeach()
  token_table_identifier(${_name} _id)
  string(APPEND _tokens "    {${_index}, \"${_name}\"},\n")
  string(APPEND _cases "    static const VXCommonCocoaControls_FigmaColor ${_id};\n")
  string(APPEND _values
    "inline constexpr VXCommonCocoaControls_FigmaColor VXCommonCocoaControls_FigmaColor::${_id}{${_index}};\n")
  math(EXPR _tokenCount "${_tokenCount} + 1")
  math(EXPR _next "${_index} + 1")
endforeach()

set(_palettesText "")
foreach(_p IN LISTS _palettes)
  string(APPEND _palettesText "  {{  // ${_p}\n${_entries_${_p}}  }},\n")
endforeach()
list(LENGTH _palettes _paletteCount)

set(_banner "// Generated from figma_palettes.tsv by generate_palettes.cmake: edit the data file.\n")
set(_dir ${OUT}/design_tokens/common_controls)
write_if_changed(${_dir}/figma_palette_table.h "${_banner}#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace figma_palette_table {

struct Token {
    std::uint8_t index;
    std::string_view name;
};

// An entry without asset name is a raw value that names no token.
struct Entry {
    std::string_view assetName;
    std::string_view fallback;
};

inline constexpr std::size_t kRawValueCount = ${_next};

inline constexpr std::array<Token, ${_tokenCount}> kTokens{{
${_tokens}}};

// By palette (the appearance's raw value), then by raw value.
inline constexpr std::array<std::array<Entry, kRawValueCount>, ${_paletteCount}> kEntries{{
${_palettesText}}};

}  // namespace figma_palette_table
")
write_if_changed(${_dir}/common_color_cases.inc "${_banner}${_cases}")
write_if_changed(${_dir}/common_color_values.inc "${_banner}${_values}")
file(WRITE ${CATALOG} "{\n${_catalog}\n}\n")
