# Helpers of the token-table generators (run with cmake -P).

# Stops the build naming the data file's row.
function(token_table_fail data line what)
  message(FATAL_ERROR "${data}: row \"${line}\": ${what}")
endfunction()

# The rows of a tab-separated data file, without comment lines ("#") and blank lines; each row's
# fields joined by "|" (names and colour texts never hold one).
function(token_table_rows data out)
  file(STRINGS ${data} _lines ENCODING UTF-8)
  set(_rows)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^#" OR _line MATCHES "^[ \t]*$")
      continue()
    endif()
    string(REPLACE "|" "" _bare "${_line}")
    if(NOT _bare STREQUAL _line)
      token_table_fail(${data} "${_line}" "no field may hold \"|\"")
    endif()
    string(REPLACE "\t" "|" _row "${_line}")
    list(APPEND _rows "${_row}")
  endforeach()
  set(${out} "${_rows}" PARENT_SCOPE)
endfunction()

# The fields of a row (a list), which must be count of them; what names them in the message.
function(token_table_fields data row count what out)
  string(REPLACE "|" ";" _fields "${row}")
  list(LENGTH _fields _count)
  if(NOT _count EQUAL count)
    token_table_fail(${data} "${row}" "${what} are needed")
  endif()
  set(${out} "${_fields}" PARENT_SCOPE)
endfunction()

function(token_table_check_name data row name)
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    token_table_fail(${data} "${row}" "a name is lower-case letters, digits and \"_\"")
  endif()
endfunction()

function(token_table_check_fallback data row fallback)
  if(NOT fallback MATCHES "^[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]$")
    token_table_fail(${data} "${row}" "a fallback is eight upper-case hexadecimal digits")
  endif()
endfunction()

# A token's name as a C++ identifier: its words joined in lower camel case
# ("dark_1__88percents_" -> "dark188percents"), since names with "__" are reserved in C++.
function(token_table_identifier name out)
  string(REPLACE "_" ";" _words "${name}")
  set(_id "")
  foreach(_word IN LISTS _words)
    if(_word STREQUAL "")
      continue()
    endif()
    if(_id STREQUAL "")
      set(_id "${_word}")
    else()
      string(SUBSTRING "${_word}" 0 1 _head)
      string(SUBSTRING "${_word}" 1 -1 _tail)
      string(TOUPPER "${_head}" _head)
      string(APPEND _id "${_head}${_tail}")
    endif()
  endforeach()
  set(${out} "${_id}" PARENT_SCOPE)
endfunction()

# Leaves a file whose text stays as it was untouched, so that a change of the colours alone does
# not rebuild every user of the token headers.
function(write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} _old)
    if(_old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()
