# plush_library(NAME <target> SOURCES ... DEPS ...)
# Every engine folder and game subsystem is one static library that names what it may use,
# so a dependency pointing the wrong way fails to link.
function(plush_library)
  cmake_parse_arguments(PL "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${PL_NAME} STATIC ${PL_SOURCES})
  target_include_directories(${PL_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${PL_NAME} PUBLIC ${PL_DEPS})
endfunction()

# plush_test(NAME <binary> SOURCES ... DEPS ... [SEEDED_APART]): one GoogleTest binary, one ctest
# entry. With SEEDED_APART the binary's content rule tables (the suites instantiated with the
# prefix "Seeded") give one entry per case, so ctest runs the cases in parallel; the rest of the
# binary stays one entry.
include(GoogleTest)
function(plush_test)
  cmake_parse_arguments(PT "SEEDED_APART" "NAME;TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${PT_NAME} ${PT_SOURCES})
  target_link_libraries(${PT_NAME} PRIVATE ${PT_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${PT_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  if(NOT PT_TIMEOUT)
    set(PT_TIMEOUT 300)
  endif()
  set(env "PLUSH_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "PLUSH_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(PT_SEEDED_APART)
    add_test(NAME ${PT_NAME} COMMAND ${PT_NAME} --gtest_filter=-Seeded/*)
    # The discovered entries take one variable only (their properties pass through one more list
    # split); the seeded cases read the source tree and nothing else.
    gtest_discover_tests(${PT_NAME} TEST_FILTER "Seeded/*" TEST_PREFIX "${PT_NAME}." NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${PT_TIMEOUT} ENVIRONMENT "PLUSH_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  else()
    add_test(NAME ${PT_NAME} COMMAND ${PT_NAME})
  endif()
  set_tests_properties(${PT_NAME} PROPERTIES TIMEOUT ${PT_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
