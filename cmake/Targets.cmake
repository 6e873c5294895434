# Helpers that keep every library, test and benchmark built the same way.
set(TC_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wno-missing-field-initializers)

# Headers that most translation units parse; precompiled once per target, they take a large share
# of the build time off a two-core machine.
set(TC_COMMON_HEADERS <functional> <memory> <string> <vector> <nlohmann/json.hpp> <glm/glm.hpp>
                      <glm/gtc/quaternion.hpp>)
set(TC_TEST_HEADERS ${TC_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
set(TC_TEST_DEFINITIONS TC_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets" TC_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")

# One precompiled header for every library and one for every test program: built once, reused by
# all (they share compile options), instead of once per target.
file(WRITE "${CMAKE_BINARY_DIR}/tc_pch_anchor.cpp" "// Gives the shared precompiled headers a target to be built in.\n")
add_library(tc_pch_library OBJECT "${CMAKE_BINARY_DIR}/tc_pch_anchor.cpp")
target_link_libraries(tc_pch_library PRIVATE glm::glm nlohmann_json::nlohmann_json)
target_compile_options(tc_pch_library PRIVATE ${TC_WARNINGS})
target_precompile_headers(tc_pch_library PRIVATE ${TC_COMMON_HEADERS})
if(TC_BUILD_TESTS)
  add_library(tc_pch_test OBJECT "${CMAKE_BINARY_DIR}/tc_pch_anchor.cpp")
  target_link_libraries(tc_pch_test PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_compile_options(tc_pch_test PRIVATE ${TC_WARNINGS})
  target_compile_definitions(tc_pch_test PRIVATE ${TC_TEST_DEFINITIONS})
  target_precompile_headers(tc_pch_test PRIVATE ${TC_TEST_HEADERS})
endif()

# tc_library(NAME SOURCES... [DEPS libs...]): one library per source folder.
function(tc_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY TC_LIBRARIES ${name})
  # Installed, the headers keep their paths under include/trenchcrowd.
  target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>"
                                            "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/trenchcrowd>")
  target_compile_options(${name} PRIVATE ${TC_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM tc_pch_library)
endfunction()

# tc_test(NAME [SERIAL] SOURCES... [DEPS libs...]): a GoogleTest program registered with CTest;
# SERIAL tests run while no other test does (a real-time play that a loaded machine would slow).
function(tc_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tc_pch_test)
  target_compile_definitions(${name} PRIVATE ${TC_TEST_DEFINITIONS})
  # Windows the tests open keep their logs in the build tree, not in the user's home.
  set(properties ENVIRONMENT "TC_ASSETS=${TC_ASSETS_DIR};XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state")
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# tc_benchmark(NAME SOURCES... [DEPS libs...]): built with the tree, run by hand.
function(tc_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TC_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

