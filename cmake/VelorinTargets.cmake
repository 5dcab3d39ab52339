# Shared compile settings and helpers for every target of the project.

add_library(velorin_options INTERFACE)
target_compile_options(velorin_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# GCC 12 reports false -Wrestrict errors inside std::string concatenation at -O2 and above
# (its bug 105651); the warning is of no use to us until the compiler is fixed.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velorin_options INTERFACE -Wno-restrict)
endif()
target_include_directories(velorin_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# Vectors, quaternions and matrices are glm's, configured once for every file: a default one
# is zero (a quaternion and a matrix the identity), and a vector has only x, y, z and w.
find_package(glm REQUIRED)
target_link_libraries(velorin_options INTERFACE glm::glm)
target_compile_definitions(velorin_options INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_XYZW_ONLY)
if(VELORIN_SANITIZE)
  target_compile_options(velorin_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(velorin_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build instruments some libraries; every program that links them, the game included,
# needs the sanitizer runtimes their checks call into.
if(VELORIN_FUZZ)
  target_link_options(velorin_options INTERFACE -fsanitize=address,undefined)
endif()

# velorin_library(NAME SOURCES... [DEPS targets...])
# A static library for one room of src/, linked with the shared options.
function(velorin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC velorin_options ${ARG_DEPS})
endfunction()

# velorin_test(NAME SOURCES... [DEPS targets...] [TIMEOUT seconds])
# One GoogleTest executable per room; each TEST becomes its own ctest case, given 120 s unless
# TIMEOUT says otherwise.
function(velorin_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velorin_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Every test may use the shared steps and recorders of tests/testing/.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "VELORIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# velorin_scenarios(DIRECTORY dir [CONTENT dir])
# Registers every .scn file under DIRECTORY (recursively) as a ctest case that runs
# `velorin sim FILE`, named scenario/<path below DIRECTORY>; adding a file adds a test.
# Scenes come from CONTENT (default content/ of the source tree).
function(velorin_scenarios)
  cmake_parse_arguments(ARG "" "DIRECTORY;CONTENT" "" ${ARGN})
  if(NOT ARG_CONTENT)
    set(ARG_CONTENT ${PROJECT_SOURCE_DIR}/content)
  endif()
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${ARG_DIRECTORY}/*.scn)
  foreach(script ${scripts})
    file(RELATIVE_PATH name ${ARG_DIRECTORY} ${script})
    add_test(NAME scenario/${name}
      COMMAND velorin sim ${script} --content ${ARG_CONTENT}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(scenario/${name} PROPERTIES TIMEOUT 120 LABELS scenario)
  endforeach()
endfunction()
