# vellicor_module(NAME SOURCES ... [DEPS ...])
#   A static library target NAME whose public include root is src/.
function(vellicor_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS} Threads::Threads)
endfunction()

# vellicor_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
#   A GoogleTest executable registered with CTest. Tests run with the build
#   tree's bin/ as working directory and VELLICOR_SOURCE_DIR set.
function(vellicor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test code is mostly template instantiation (GoogleTest, JSON); lighter
  # optimisation and no debug info halve its compile time on small machines,
  # while the libraries under test keep the build type's flags.
  target_compile_options(${name} PRIVATE -O1 -g0)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set(labels unit)
  if(T_LABELS)
    set(labels ${T_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "VELLICOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELLICOR_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
