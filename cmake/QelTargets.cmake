# qel_add_layer(<target> DIR <folder> [DEPS <targets...>])
# Builds every .cpp/.c under <folder> (recursively) into a static library. The
# folder is also the include root of the target, so code includes headers by
# their path under it ("memory/zokxmemoryblock.h"). A folder with no sources
# yet becomes an interface target that only carries its include path and deps.
function(qel_add_layer target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.c")
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${ARG_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The precompiled header of every test program: GoogleTest and the standard
# library headers that most tests include.
set(QEL_TEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <functional>
  <map> <memory> <mutex> <set> <string> <thread> <utility> <vector>)

# qel_add_test_program(<name> DIR <folder> DEPS <targets...>)
# One GoogleTest program per layer; every .cpp under <folder> belongs to it.
function(qel_add_test_program name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${ARG_DIR})
  # GoogleTest and the standard headers the tests use, compiled once per
  # program (see QEL_TEST_PCH_HEADERS).
  target_precompile_headers(${name} PRIVATE ${QEL_TEST_PCH_HEADERS})
  # Every test runs with the headless SDL drivers, a temp folder and the
  # leak suppressions. The variables go through an env launcher: a
  # list-valued ENVIRONMENT property does not survive test discovery.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QEL_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp
        LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp)
  # Test suites whose name ends in "Gpu" get the label gpu.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "-*Gpu.*"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER "*Gpu.*"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS gpu)
endfunction()
