# Unity builds: the sources of a target are compiled in batches, one batch
# per folder and at most QEL_UNITY_BATCH files each, so that files that share
# headers and helpers are compiled together. A file that cannot join a batch
# (file-local names that clash with a neighbour's, macros it leaves defined)
# sets SKIP_UNITY_BUILD_INCLUSION beside its target or is renamed.
# cmake/QelUnityApart.cmake lists, by level, the files that clash with a
# neighbour of their folder's first batches; each level forms batches of its
# own.
include(${CMAKE_CURRENT_LIST_DIR}/QelUnityApart.cmake)
option(QEL_UNITY "Compile the sources of each folder in batches (unity build)" ON)
set(QEL_UNITY_BATCH 12 CACHE STRING "Files per unity batch")
set(QEL_UNITY_MIN 4 CACHE STRING "Fewest files of a folder batched on its own")

# qel_unity_groups(<target> <root folder> [FLAT] <sources...>)
# FLAT: one run of batches for the whole target, whatever the folders (for
# a few files from many folders, each of which would else be a batch alone).
function(qel_unity_groups target root)
  if(NOT QEL_UNITY)
    return()
  endif()
  set(flat FALSE)
  if(ARGN)
    list(GET ARGN 0 first)
    if(first STREQUAL "FLAT")
      set(flat TRUE)
      list(REMOVE_AT ARGN 0)
    endif()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A batch includes its sources as headers, so GCC would warn about every
  # class with a member of a file-local type.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  list(SORT ARGN)
  # A folder with fewer than QEL_UNITY_MIN files of one level joins its
  # parent's batches of that level (deepest folders first, so a run of small
  # folders gathers upward): a batch of one or two files pays the whole parse
  # of the headers they share for little code.
  set(units "")
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${root} ${dir})
    if(flat)
      set(rel "")
    endif()
    file(RELATIVE_PATH from_top ${PROJECT_SOURCE_DIR} ${src})
    set(level "")
    foreach(n RANGE 2 ${QEL_UNITY_LEVELS})
      list(FIND QEL_UNITY_LEVEL_${n} ${from_top} found)
      if(found GREATER -1)
        set(level "_l${n}")
      endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "${src}" sid)
    set(level_${sid} "${level}")
    # The unit of the file's folder and level, and every folder above it
    # (so that files gathered into a folder without files of its own can
    # gather further up).
    set(first TRUE)
    while(first OR NOT rel STREQUAL "")
      if(NOT first)
        get_filename_component(rel "${rel}" DIRECTORY)
      endif()
      string(MAKE_C_IDENTIFIER "u_${rel}${level}" uid)
      if(NOT DEFINED ${uid})
        set(${uid} "")
        string(LENGTH "${rel}" len)
        math(EXPR len "10000 + ${len}")
        list(APPEND units "${len}|${level}|${rel}")
      endif()
      if(first)
        list(APPEND ${uid} ${src})
        set(first FALSE)
      endif()
    endwhile()
  endforeach()
  list(SORT units COMPARE NATURAL ORDER DESCENDING)
  foreach(unit ${units})
    string(REGEX REPLACE "^[0-9]+\\|([^|]*)\\|(.*)$" "\\1" level "${unit}")
    string(REGEX REPLACE "^[0-9]+\\|([^|]*)\\|(.*)$" "\\2" rel "${unit}")
    string(MAKE_C_IDENTIFIER "u_${rel}${level}" uid)
    list(LENGTH ${uid} count)
    if(level STREQUAL "" AND NOT rel STREQUAL "" AND count GREATER 0 AND count LESS QEL_UNITY_MIN)
      get_filename_component(parent "${rel}" DIRECTORY)
      string(MAKE_C_IDENTIFIER "u_${parent}${level}" pid)
      list(APPEND ${pid} ${${uid}})
      set(${uid} "")
      continue()
    endif()
    foreach(src ${${uid}})
      string(MAKE_C_IDENTIFIER "${src}" sid)
      set(batch_folder_${sid} "${rel}")
    endforeach()
  endforeach()
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${src}" sid)
    set(rel "${batch_folder_${sid}}")
    set(level "${level_${sid}}")
    string(MAKE_C_IDENTIFIER "${target}_${rel}${level}" key)
    if(NOT DEFINED n_${key})
      set(n_${key} 0)
    endif()
    math(EXPR batch "${n_${key}} / ${QEL_UNITY_BATCH}")
    math(EXPR n_${key} "${n_${key}} + 1")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${key}_${batch})
  endforeach()
endfunction()

# The precompiled header of every layer's C++ sources: the standard headers
# that nearly every batch includes. Parsing them costs a sanitized batch
# about a tenth of its compile time; C sources build without it.
set(QEL_LAYER_PCH_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <map> <memory> <mutex>
  <new> <string> <utility> <vector>)

function(qel_layer_pch target)
  set(headers "")
  foreach(header ${QEL_LAYER_PCH_HEADERS})
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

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
    qel_unity_groups(${target} ${ARG_DIR} ${srcs})
    qel_layer_pch(${target})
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

# qel_add_test_program(<name> DIR <folder> DEPS <targets...> [SHARDS <n>] [GPU_SHARDS <n>]
#                      [BUILD_ROOT_SOURCES <files...>])
# One GoogleTest program per layer; every .cpp under <folder> belongs to it.
# BUILD_ROOT_SOURCES are the program's files that need the build tree's
# path (QEL_BUILD_ROOT): they build as an object library of their own,
# batched across their folders (a source with definitions of its own would
# leave every batch and cost nearly as much alone as a whole batch), and
# the other files keep command lines without the path, whose compiles the
# cache shares between clones.
# The program runs as a few ctest entries, not one process per test case:
# <name>.<i> runs shard i of <n> of the cases outside the suites named
# "*Gpu", and <name>.gpu.<i> shard i of the "*Gpu" suites (label gpu);
# GPU_SHARDS 0 for a program without such suites.
# GoogleTest's sharding spreads the cases round-robin; a failing case's name
# and output stay in the log (ctest --output-on-failure shows the shard's
# output, whose summary lists every failed case).
# The compile settings of a test program's sources (<target>: the program
# or its object library).
function(qel_test_compile_settings target dir deps)
  target_link_libraries(${target} PRIVATE ${deps} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${dir})
  # GoogleTest and the standard headers the tests use, compiled once per
  # program (see QEL_TEST_PCH_HEADERS).
  target_precompile_headers(${target} PRIVATE ${QEL_TEST_PCH_HEADERS})
  # The test bodies are built without optimisation in the sanitized Debug
  # build: the code they exercise keeps the build's flags, and the GoogleTest
  # macros cost a third as much to compile this way.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
  # They also leave out UndefinedBehaviorSanitizer's checks: the program
  # still runs with its run time and every library it tests keeps the
  # checks, while in the GoogleTest macros they cost as much to compile as
  # the rest of the test together.
  if(QEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

function(qel_add_test_program name)
  # APART: gtest patterns of cases that run the whole game in their process
  # (its start-up leaves process-wide state behind): each runs as a test of
  # its own, outside the shards.
  cmake_parse_arguments(ARG "" "DIR;SHARDS;GPU_SHARDS" "DEPS;BUILD_ROOT_SOURCES;APART" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  # The batches are numbered over all the folder's files, the build-root
  # ones too, so that taking those out leaves the other batches as they were.
  set(all_srcs ${srcs})
  if(ARG_BUILD_ROOT_SOURCES)
    list(REMOVE_ITEM srcs ${ARG_BUILD_ROOT_SOURCES})
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 2)
  endif()
  if(NOT DEFINED ARG_GPU_SHARDS)
    set(ARG_GPU_SHARDS 1)
  endif()
  add_executable(${name} ${srcs})
  qel_unity_groups(${name} ${ARG_DIR} ${all_srcs})
  qel_test_compile_settings(${name} ${ARG_DIR} "${ARG_DEPS}")
  if(ARG_BUILD_ROOT_SOURCES)
    add_library(${name}_build_root OBJECT ${ARG_BUILD_ROOT_SOURCES})
    qel_unity_groups(${name}_build_root ${ARG_DIR} FLAT ${ARG_BUILD_ROOT_SOURCES})
    qel_test_compile_settings(${name}_build_root ${ARG_DIR} "${ARG_DEPS}")
    target_compile_definitions(${name}_build_root PRIVATE QEL_BUILD_ROOT="${CMAKE_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE ${name}_build_root)
  endif()
  set(test_env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy QEL_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp
      LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp GTEST_BRIEF=1)
  # The synthetic fighters' files as the build's data tool wrote them.
  if(QEL_GAME_BODY_FILES)
    list(APPEND test_env QEL_TEST_BODY_FILES=${QEL_GAME_BODY_FILES})
  endif()
  foreach(kind cpu gpu)
    if(kind STREQUAL "cpu")
      set(count ${ARG_SHARDS})
      set(filter "-*Gpu.*")
      foreach(pattern ${ARG_APART})
        string(APPEND filter ":${pattern}")
      endforeach()
      set(prefix ${name})
    else()
      set(count ${ARG_GPU_SHARDS})
      set(filter "*Gpu.*")
      set(prefix ${name}.gpu)
    endif()
    if(count EQUAL 0)
      continue()
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${prefix}.${i} COMMAND $<TARGET_FILE:${name}> --gtest_filter=${filter}
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      # Each entry keeps what the game stores for its player (saves, the
      # own broker's key, boards) in a folder of its own in the build, never
      # in the home of the one who runs the tests.
      file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/home/${prefix}.${i})
      set_tests_properties(${prefix}.${i} PROPERTIES
        ENVIRONMENT "${test_env};XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/home/${prefix}.${i};GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${i}"
        TIMEOUT 1500)
      if(kind STREQUAL "gpu")
        set_tests_properties(${prefix}.${i} PROPERTIES LABELS "gpu;slow")
      endif()
    endforeach()
  endforeach()
  foreach(pattern ${ARG_APART})
    string(REGEX REPLACE "[^A-Za-z0-9]+" "_" case "${pattern}")
    string(REGEX REPLACE "_+$" "" case "${case}")
    add_test(NAME ${name}.apart.${case} COMMAND $<TARGET_FILE:${name}> --gtest_filter=${pattern}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/home/${name}.apart.${case})
    set_tests_properties(${name}.apart.${case} PROPERTIES
      ENVIRONMENT "${test_env};XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/home/${name}.apart.${case}" TIMEOUT 1500)
  endforeach()
endfunction()
