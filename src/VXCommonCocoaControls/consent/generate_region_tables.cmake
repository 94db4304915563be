# cmake -DDATA=improvement_program_region.tsv -DOUT=<generated .inc> -P generate_region_tables.cmake
#
# Writes the region rule's three stored tables as C++ initialisers: kConsentRegionCodes,
# kConsentRegionTimeZones (pairs) and kKnownTimeZoneIdentifiers. Rows keep the file's order.
file(STRINGS ${DATA} _lines)
set(_codes "")
set(_zones "")
set(_known "")
set(_n 0)
foreach(_line IN LISTS _lines)
  math(EXPR _n "${_n} + 1")
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" _f "${_line}")
  list(LENGTH _f _count)
  list(GET _f 0 _kind)
  if(_kind STREQUAL "code" AND _count EQUAL 2)
    list(GET _f 1 _v)
    string(APPEND _codes "    \"${_v}\",\n")
  elseif(_kind STREQUAL "zone" AND _count EQUAL 3)
    list(GET _f 1 _z)
    list(GET _f 2 _c)
    string(APPEND _zones "    {\"${_z}\", \"${_c}\"},\n")
  elseif(_kind STREQUAL "known" AND _count EQUAL 2)
    list(GET _f 1 _v)
    string(APPEND _known "    \"${_v}\",\n")
  else()
    message(FATAL_ERROR "${DATA}:${_n}: expected code <region>, zone <identifier> <region> or known <identifier>")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "// Generated from improvement_program_region.tsv: do not edit.\n"
  "inline constexpr const char* kConsentRegionCodes[] = {\n${_codes}};\n"
  "inline constexpr std::pair<const char*, const char*> kConsentRegionTimeZones[] = {\n${_zones}};\n"
  "inline constexpr const char* kKnownTimeZoneIdentifiers[] = {\n${_known}};\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
