# plush_library(NAME <target> SOURCES ... DEPS ...)
# Every engine folder and game subsystem is one static library that names what it may use,
# so a dependency pointing the wrong way fails to link.
function(plush_library)
  cmake_parse_arguments(PL "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${PL_NAME} STATIC ${PL_SOURCES})
  target_include_directories(${PL_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${PL_NAME} PUBLIC ${PL_DEPS})
endfunction()

# plush_test(NAME <binary> SOURCES ... DEPS ...): one GoogleTest binary, one ctest entry.
function(plush_test)
  cmake_parse_arguments(PT "" "NAME;TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${PT_NAME} ${PT_SOURCES})
  target_link_libraries(${PT_NAME} PRIVATE ${PT_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${PT_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${PT_NAME} COMMAND ${PT_NAME})
  if(NOT PT_TIMEOUT)
    set(PT_TIMEOUT 300)
  endif()
  set_tests_properties(${PT_NAME} PROPERTIES TIMEOUT ${PT_TIMEOUT}
    ENVIRONMENT "PLUSH_SOURCE_DIR=${CMAKE_SOURCE_DIR};PLUSH_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
