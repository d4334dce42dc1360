# Precompiled headers. Nearly every source of the tree includes the JSON
# library (through app/app_error.h) and the tests GoogleTest: parsing them once
# per target kind, not once per source, is most of a clean build's savings.
# The libraries share one header (vellicor_pch), the tests another
# (vellicor_test_pch); both are compiled with the flags of the targets that
# reuse them, as GCC requires.
set(VELLICOR_PCH_HEADERS
  <algorithm> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <mutex> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)
set(VELLICOR_TEST_PCH_HEADERS ${VELLICOR_PCH_HEADERS} <fstream> <thread> <gtest/gtest.h> <gmock/gmock.h>)
# Test code is mostly template instantiation (GoogleTest, JSON); lighter
# optimisation and no debug info halve its compile time on small machines,
# while the libraries under test keep the build type's flags.
set(VELLICOR_TEST_COMPILE_OPTIONS -O1 -g0)
# Unity builds: a library's sources are compiled in batches of this many per
# translation unit, a test call's sources as one, so the headers they share
# are parsed and their templates instantiated once per batch. A source whose
# file-local names cannot share a unit with its neighbours is excluded with
# the source property SKIP_UNITY_BUILD_INCLUSION.
set(VELLICOR_UNITY_BATCH_SIZE 8)

set(VELLICOR_ANCHOR_SOURCE ${CMAKE_BINARY_DIR}/anchor.cpp)
# Written only when its text changes, so that configuring again (as the build
# does once the page is built) does not relink every test executable.
file(CONFIGURE OUTPUT ${VELLICOR_ANCHOR_SOURCE}
  CONTENT "// An empty source: targets made of other targets' objects need one of their own.\n")
add_library(vellicor_pch OBJECT ${VELLICOR_ANCHOR_SOURCE})
target_link_libraries(vellicor_pch PRIVATE nlohmann_json::nlohmann_json Threads::Threads)
target_precompile_headers(vellicor_pch PRIVATE ${VELLICOR_PCH_HEADERS})
add_library(vellicor_test_pch OBJECT ${VELLICOR_ANCHOR_SOURCE})
target_compile_options(vellicor_test_pch PRIVATE ${VELLICOR_TEST_COMPILE_OPTIONS})
target_link_libraries(vellicor_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock Threads::Threads)
target_precompile_headers(vellicor_test_pch PRIVATE ${VELLICOR_TEST_PCH_HEADERS})

# vellicor_module(NAME SOURCES ... [DEPS ...] [PRECOMPILE header ...])
#   A static library target NAME whose public include root is src/. It reuses
#   the shared precompiled header, or, given PRECOMPILE, makes its own of the
#   shared headers and those (for headers only a few modules read, such as
#   GTK's and WebKit's).
function(vellicor_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRECOMPILE" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS} Threads::Threads)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELLICOR_UNITY_BATCH_SIZE})
  if(M_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${VELLICOR_PCH_HEADERS} ${M_PRECOMPILE})
  else()
    target_precompile_headers(${name} REUSE_FROM vellicor_pch)
  endif()
endfunction()

# vellicor_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
#   GoogleTest sources registered with CTest. Each call compiles its sources
#   as the object library NAME; the calls of one folder under tests/ (tests/db,
#   tests/commands, ...) with the same labels link into one executable,
#   <folder>_tests, since linking dozens of small executables against the same
#   libraries cost more than compiling them. Every test carries the label
#   `unit` (or the given LABELS). Tests run in the
#   folder's build directory with VELLICOR_SOURCE_DIR and VELLICOR_BINARY_DIR
#   set.
function(vellicor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_library(${name} OBJECT ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  target_compile_options(${name} PRIVATE ${VELLICOR_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM vellicor_test_pch)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # Linked publicly, so that the executable linking these objects links what they need.
  target_link_libraries(${name} PUBLIC ${T_DEPS} GTest::gtest GTest::gmock Threads::Threads)
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder ${rel})
  set(group ${folder})
  if(NOT labels STREQUAL "unit")
    string(REPLACE ";" "_" suffix "${labels}")
    set(group ${folder}_${suffix})
  endif()
  get_property(groups GLOBAL PROPERTY VELLICOR_TEST_GROUPS)
  if(NOT group IN_LIST groups)
    set_property(GLOBAL APPEND PROPERTY VELLICOR_TEST_GROUPS ${group})
    set_property(GLOBAL PROPERTY VELLICOR_TEST_${group}_FOLDER ${folder})
    set_property(GLOBAL PROPERTY VELLICOR_TEST_${group}_LABELS "${labels}")
    # The executables are made once every folder has registered its sources.
    if(NOT groups)
      cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vellicor_link_tests)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY VELLICOR_TEST_${group}_UNITS ${name})
endfunction()

function(vellicor_link_tests)
  get_property(groups GLOBAL PROPERTY VELLICOR_TEST_GROUPS)
  foreach(group IN LISTS groups)
    get_property(folder GLOBAL PROPERTY VELLICOR_TEST_${group}_FOLDER)
    get_property(labels GLOBAL PROPERTY VELLICOR_TEST_${group}_LABELS)
    get_property(units GLOBAL PROPERTY VELLICOR_TEST_${group}_UNITS)
    set(exe ${group}_tests)
    set(dir ${CMAKE_BINARY_DIR}/tests/${folder})
    # The object libraries bring their objects and what they link; the
    # executable itself compiles only an empty source.
    add_executable(${exe} ${VELLICOR_ANCHOR_SOURCE})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
    target_link_libraries(${exe} PRIVATE ${units} GTest::gtest_main)
    add_dependencies(vellicor_without_page ${exe})
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY ${dir}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}"
                 ENVIRONMENT "VELLICOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELLICOR_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()
