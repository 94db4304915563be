# ordwell_module(<name>
#   [DEPS <targets>...]            public link dependencies
#   [TEST_DEPS <targets>...]       extra dependencies of the test executable
#   [TEST_LABELS <labels>...]      extra ctest labels
#   [NO_TSAN <reason>]             keep the tests out of the ThreadSanitizer suite, saying why
#   [EXCLUDE <files>...]           sources of the folder kept out of the library (a main)
#   [QT_TEST_MAIN]                 tests run under a QApplication (offscreen)
#   [SUBDIRS <folders>...])        sub-folders, in dependency order (lowest first)
#
# Declares the library ordwell_<name> from every *.cpp in the calling folder that is
# not a *_test.cpp, and, when there are tests, the executable ordwell_<name>_test from
# the *_test.cpp files, registered test by test with CTest. New files are picked up
# on the next configure, so adding a source never needs an edit here.
#
# Every module's tests carry the labels "asan" (the ASan+UBSan suite) and "tsan" (the
# ThreadSanitizer suite); leaving a suite takes NO_TSAN and a reason beside it.
#
# A folder too big for one library lists SUBDIRS: each sub-folder declares its own
# module, named <name>_<folder> (src/scan/tree -> ordwell_scan_tree), and ordwell_<name>
# links them all, so a dependent may name the whole folder or only the part it uses.
# Tests of a sub-folder carry the parent's label too (ctest -L scan runs them all).

function(ordwell_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(ORDWELL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(NOT ORDWELL_SANITIZE STREQUAL "")
    # GCC's flow analysis reports uninitialised reads inside std::variant and std::map
    # that the sanitizer's instrumentation makes up; the normal build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

function(ordwell_module name)
  cmake_parse_arguments(M "QT_TEST_MAIN" "NO_TSAN;NO_SANITIZERS" "DEPS;TEST_DEPS;TEST_LABELS;EXCLUDE;SUBDIRS" ${ARGN})
  if(M_SUBDIRS)
    set(_parts)
    foreach(_sub ${M_SUBDIRS})
      set(ORDWELL_PARENT_MODULE ${name})
      add_subdirectory(${_sub})
      list(APPEND _parts ordwell_${name}_${_sub})
    endforeach()
    add_library(ordwell_${name} INTERFACE)
    target_link_libraries(ordwell_${name} INTERFACE ${_parts} ${M_DEPS})
    return()
  endif()
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(_sources ${_all})
  if(_tests)
    list(REMOVE_ITEM _sources ${_tests})
  endif()
  foreach(_ex ${M_EXCLUDE})
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_ex})
  endforeach()

  set(_lib ordwell_${name})
  if(_sources)
    add_library(${_lib} STATIC ${_sources} ${_headers})
    target_include_directories(${_lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${_lib} PUBLIC ${M_DEPS})
    set_target_properties(${_lib} PROPERTIES AUTOMOC ON)
    ordwell_apply_warnings(${_lib})
  else()
    add_library(${_lib} INTERFACE)
    target_include_directories(${_lib} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${_lib} INTERFACE ${M_DEPS})
  endif()

  # NO_SANITIZERS "reason": the tests are neither built nor run in the sanitizer builds.
  if("NO_SANITIZERS" IN_LIST M_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "ordwell_module(${name}): NO_SANITIZERS needs a reason")
  elseif(DEFINED M_NO_SANITIZERS AND NOT ORDWELL_SANITIZE STREQUAL "")
    set(_tests)
  endif()
  if(_tests)
    set(_exe ordwell_${name}_test)
    add_executable(${_exe} ${_tests})
    if(M_QT_TEST_MAIN)
      set(_main ordwell_testsupport_qtmain)
    else()
      set(_main ordwell_testsupport_main)
    endif()
    target_link_libraries(${_exe} PRIVATE ${_lib} ${M_TEST_DEPS} ordwell_testsupport ${_main}
                          GTest::gtest GTest::gmock)
    set_target_properties(${_exe} PROPERTIES AUTOMOC ON)
    # Tests that picture a window or control write it here.
    target_compile_definitions(${_exe} PRIVATE ORDWELL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
    # The built program's bundle: its pictures and the colour catalogue with both looks.
    target_compile_definitions(${_exe} PRIVATE ORDWELL_BUNDLE_DIR="${ORDWELL_BUNDLE_DIR}")
    # __FILE__ can be relative (a compiler cache rewrites paths), so fixtures get an absolute path.
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/testdata)
      target_compile_definitions(${_exe} PRIVATE ORDWELL_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    endif()
    ordwell_apply_warnings(${_exe})
    # Labels go on the folder: discovered tests cannot take a list-valued property.
    set(_labels ${name} ${ORDWELL_PARENT_MODULE} ${M_TEST_LABELS})
    if(NOT DEFINED M_NO_SANITIZERS)
      list(APPEND _labels asan)
    endif()
    if("NO_TSAN" IN_LIST M_KEYWORDS_MISSING_VALUES)
      message(FATAL_ERROR "ordwell_module(${name}): NO_TSAN needs a reason")
    elseif(NOT DEFINED M_NO_TSAN AND NOT DEFINED M_NO_SANITIZERS)
      list(APPEND _labels tsan)
    endif()
    set_property(DIRECTORY APPEND PROPERTY LABELS ${_labels})
    gtest_discover_tests(${_exe}
      DISCOVERY_TIMEOUT 60
      PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 300)
  endif()
endfunction()

# Sanitizers apply to everything built in this tree.
if(ORDWELL_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ORDWELL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # Keeps a thread that starts a child process seen by the sanitizer (see the source).
  add_library(ordwell_tsan_vfork_clone OBJECT ${CMAKE_CURRENT_LIST_DIR}/tsan_vfork_clone.cpp)
  ordwell_apply_warnings(ordwell_tsan_vfork_clone)
  link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:ordwell_tsan_vfork_clone>)
elseif(NOT ORDWELL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORDWELL_SANITIZE must be address, thread or empty")
endif()
