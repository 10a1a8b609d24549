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
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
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

# huedeck_tests(NAME name DIRS dir... [DEPS target...])
# One GoogleTest program per area; ctest sees each test case on its own.
function(huedeck_tests)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS" ${ARGN})
  huedeck_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  huedeck_compile_options(${ARG_NAME})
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
