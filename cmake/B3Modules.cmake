# One module per folder: every *.cpp of the folder goes into a static library, except
# *_test.cpp (one test program per module, run by CTest), *_fuzz.cpp (one libFuzzer
# program each, built with B3_FUZZ) and *_bench.cpp (benchmarks under bench/).
# New files are picked up without touching any CMakeLists.txt.

add_library(b3_options INTERFACE)
target_compile_options(b3_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports std::string and std::vector code inlined at -O2 as out of bounds where it
  # is not (its bugs 105329, 105651); the sanitizer build checks the real bounds.
  target_compile_options(b3_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
endif()
if(B3_WERROR)
  target_compile_options(b3_options INTERFACE -Werror)
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  # Release builds keep their assertions.
  target_compile_options(b3_options INTERFACE -UNDEBUG)
endif()

if(B3_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(B3_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "B3_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

# Test programs share one set of precompiled headers each: GoogleTest is by far the largest
# thing every test file parses.
function(b3_test_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
                            <filesystem> <functional> <memory> <map>)
endfunction()

# b3_module(<target> [DEPS libs...] [PRIVATE_DEPS libs...] [TEST_DEPS libs...])
# Builds the current source folder as <target>.
function(b3_module target)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "(_test|_fuzz|_bench)\\.cpp$")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE b3_options ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests AND B3_BUILD_TESTS)
    add_executable(${target}_tests ${tests})
    set_target_properties(${target}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_TEST_DEPS} b3_options
                          GTest::gtest GTest::gtest_main GTest::gmock)
    b3_test_precompiled_headers(${target}_tests)
    target_compile_definitions(${target}_tests PRIVATE
      B3_SOURCE_DIR="${PROJECT_SOURCE_DIR}" B3_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES LABELS unit)
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  if(fuzzers AND B3_FUZZ)
    foreach(f ${fuzzers})
      get_filename_component(name ${f} NAME_WE)
      add_executable(${name} ${f})
      set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
      target_link_libraries(${name} PRIVATE ${target} ${M_TEST_DEPS} b3_options)
      target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endif()
endfunction()
