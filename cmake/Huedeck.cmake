# Shared build rules: every library and test program gets the same warnings,
# sanitizers and include root, so a file compiles the same wherever it lives.

function(huedeck_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 at -O3 reports overlapping copies inside libstdc++'s own string
  # code (GCC bug 105329), a false alarm no source change can silence.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(HUEDECK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(HUEDECK_SANITIZE)
    # GCC leaves a float conversion out of range out of "undefined"; outside
    # input (level files, scripts, remote values) can reach one, so it is on.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                           -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

# huedeck_sources(out dir...): every .cpp file directly inside the folders.
function(huedeck_sources out)
  set(sources "")
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# huedeck_library(NAME name DIRS dir... [DEPS target...])
# A static library made of every .cpp file directly inside the given folders.
function(huedeck_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS" ${ARGN})
  huedeck_sources(sources ${ARG_DIRS})
  if(NOT sources)
    # Header-only so far: still a target others can depend on.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  else()
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    huedeck_compile_options(${ARG_NAME})
  endif()
  # Benchmarks and tools link everything the game is made of.
  target_link_libraries(huedeck_all INTERFACE ${ARG_NAME})
endfunction()

# The headers every test program parses in nearly every file: GoogleTest,
# gMock, JSON and the standard library's usual ones. They are precompiled
# once per build tree and the precompiled header is shared by every test
# program compiled with the same definitions.
set(HUEDECK_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <algorithm> <functional> <memory>
    <optional> <string> <vector>)

# Test sources drive the code under test and need not be optimised as it
# is: in the optimised builds they compile at -O1, a quarter faster. The
# libraries they test keep the build's own level.
function(huedeck_test_options target)
  huedeck_compile_options(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1>)
endfunction()

function(huedeck_test_headers)
  if(TARGET huedeck_test_headers)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/huedeck_test_headers.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Only here to make the test programs' precompiled header.\n")
  endif()
  add_library(huedeck_test_headers OBJECT ${source})
  target_link_libraries(huedeck_test_headers PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  huedeck_test_options(huedeck_test_headers)
  target_precompile_headers(huedeck_test_headers PRIVATE ${HUEDECK_TEST_HEADERS})
endfunction()

# huedeck_tests(NAME name DIRS dir... [DEPS target...] [OWN_HEADERS])
# One GoogleTest program per area; ctest sees each test case on its own.
# OWN_HEADERS: the program's dependencies define macros the system headers
# look at (SDL's -D_REENTRANT), so it precompiles the headers for itself.
function(huedeck_tests)
  cmake_parse_arguments(ARG "OWN_HEADERS" "NAME" "DIRS;DEPS" ${ARGN})
  huedeck_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  huedeck_test_options(${ARG_NAME})
  if(ARG_OWN_HEADERS)
    target_precompile_headers(${ARG_NAME} PRIVATE ${HUEDECK_TEST_HEADERS})
  else()
    huedeck_test_headers()
    target_precompile_headers(${ARG_NAME} REUSE_FROM huedeck_test_headers)
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HUEDECK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# huedeck_program(NAME name SOURCES file... [DEPS target...])
function(huedeck_program)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  huedeck_compile_options(${ARG_NAME})
endfunction()
