# ordwell_text_tables(<target> DATA <json file> GENERATOR <executable target>)
#
# Generates the text-table headers of <json file> into the build tree as part of <target> and
# puts them on its public include path, as "localization/<header>" (or at the header's own
# include path when it names a folder). The header names are read
# from the data file here, so that the build knows every output; editing the data file
# reconfigures. The generator checks everything else and fails the build naming the bad row.

function(ordwell_text_tables target)
  cmake_parse_arguments(T "" "DATA;GENERATOR" "" ${ARGN})
  file(READ ${T_DATA} _json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${T_DATA})
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)

  # Each entry is a JSON path to a header name, its steps joined by "/".
  set(_paths "registryHeader")
  string(JSON _accessibility ERROR_VARIABLE _error GET "${_json}" accessibility)
  if(NOT _error)
    list(APPEND _paths "accessibility/header")
  endif()
  string(JSON _count ERROR_VARIABLE _error LENGTH "${_json}" tables)
  if(_error)
    message(FATAL_ERROR "${T_DATA}: ${_error}")
  endif()
  if(_count GREATER 0)
    math(EXPR _last "${_count} - 1")
    foreach(_i RANGE ${_last})
      list(APPEND _paths "tables/${_i}/header")
    endforeach()
  endif()

  set(_headers)
  foreach(_path IN LISTS _paths)
    string(REPLACE "/" ";" _steps "${_path}")
    string(JSON _name ERROR_VARIABLE _error GET "${_json}" ${_steps})
    if(_error OR NOT _name MATCHES "^([A-Za-z_][A-Za-z0-9_]*/)*[a-z0-9_]+\\.h$")
      message(FATAL_ERROR "${T_DATA}: ${_path}: a header name such as \"foo.h\" is needed")
    endif()
    # A bare name lies in localization/, a name with a folder where it says.
    if(_name MATCHES "/")
      list(APPEND _headers ${_dir}/${_name})
    else()
      list(APPEND _headers ${_dir}/localization/${_name})
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${_headers}
    COMMAND $<TARGET_FILE:${T_GENERATOR}> ${T_DATA} ${_dir}
    DEPENDS ${T_DATA} ${T_GENERATOR}
    COMMENT "Generating the text tables from ${T_DATA}"
    VERBATIM)
  target_sources(${target} PRIVATE ${_headers})
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()
