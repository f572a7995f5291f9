# Build-wide options and the helpers that every folder uses.

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(TRUNDLE_WINDOWS ON)
else()
  set(TRUNDLE_WINDOWS OFF)
endif()

option(TRUNDLE_SANITIZE "Build the native tests with ASan and UBSan" ON)
option(TRUNDLE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
option(TRUNDLE_BENCH "Build the benchmarks" ON)
# The 32-bit Windows build (preset win-i686) makes only what 32-bit programs
# load, and its tests; the 64-bit build makes everything.
option(TRUNDLE_32BIT "Build only the pieces for 32-bit programs and their tests" OFF)
# The 32-bit Windows build beside this one: its helper and engine go into
# the install folder, and its test program into the tests of 32-bit
# programs, when that build folder is there (tools/test.sh and
# tools/run-trundle.sh build it first). Without it 32-bit programs are not
# reached.
option(TRUNDLE_WITH_I686 "Install the 32-bit helper and engine of the 32-bit build" ON)
set(TRUNDLE_I686_BUILD_DIR ${CMAKE_BINARY_DIR}/../win-i686 CACHE PATH
    "the 32-bit Windows build whose pieces the install folder holds")
get_filename_component(TRUNDLE_I686_DIR ${TRUNDLE_I686_BUILD_DIR} ABSOLUTE)
if(TRUNDLE_WITH_I686 AND EXISTS ${TRUNDLE_I686_DIR}/CMakeCache.txt)
  set(TRUNDLE_HAS_I686 ON)
else()
  set(TRUNDLE_HAS_I686 OFF)
endif()

if(TRUNDLE_WINDOWS)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-cast-function-type)
  # Static runtime: Wine does not find the mingw runtime DLLs.
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static")
  set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -static")
else()
  add_compile_options(-Wall -Wextra)
  if(TRUNDLE_SANITIZE AND NOT TRUNDLE_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  elseif(TRUNDLE_FUZZ)
    # The libraries the fuzzers link are instrumented too.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  endif()
endif()

# GoogleTest: Debian's package natively, Debian's sources cross-built for Windows.
if(TRUNDLE_WINDOWS)
  if(NOT TARGET gtest)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(TRUNDLE_GTEST_MAIN gtest_main)
  set(TRUNDLE_GTEST gtest)
else()
  find_package(GTest REQUIRED)
  set(TRUNDLE_GTEST_MAIN GTest::gtest_main)
  set(TRUNDLE_GTEST GTest::gtest)
  if(TRUNDLE_BENCH)
    find_package(benchmark QUIET)
  endif()
endif()
include(GoogleTest)

# The 32-bit build's tests are named apart from the 64-bit build's.
if(TRUNDLE_WINDOWS AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TRUNDLE_WINE_TEST_PREFIX wine32.)
  set(TRUNDLE_WIN_TEST_PREFIX win32.)
else()
  set(TRUNDLE_WINE_TEST_PREFIX wine.)
  set(TRUNDLE_WIN_TEST_PREFIX win.)
endif()

# trundle_native_test(name SOURCES... LIBS ...): a unit test of the portable core.
function(trundle_native_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(TRUNDLE_WINDOWS OR TRUNDLE_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${TRUNDLE_GTEST_MAIN})
  gtest_discover_tests(${name} TEST_PREFIX "native." PROPERTIES TIMEOUT 60)
endfunction()

# trundle_wine_test(name SOURCES... LIBS ... [SERIAL] [TIMEOUT s] [NOMAIN]):
# a GoogleTest program cross-built for Windows and run under Wine, one case a
# process. SERIAL cases never run beside another test (they use the foreground
# window or shared files).
function(trundle_wine_test name)
  cmake_parse_arguments(T "SERIAL;NOMAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT TRUNDLE_WINDOWS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  set(gtest ${TRUNDLE_GTEST_MAIN})
  if(T_NOMAIN)
    set(gtest ${TRUNDLE_GTEST})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} trundle_win32 trundle_paths_win ${gtest})
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${TRUNDLE_WINE_TEST_PREFIX}" DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# trundle_fuzzer(name SOURCES... LIBS ...): a libFuzzer target (clang, ASan+UBSan).
function(trundle_fuzzer name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TRUNDLE_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${T_LIBS})
endfunction()

# trundle_benchmark(name SOURCES... LIBS ...): a Google Benchmark program.
# Native ones use Debian's library; Windows ones are plain programs that
# measure their own baseline and print ratios. Each sees tests/support/.
function(trundle_benchmark name)
  cmake_parse_arguments(T "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS)
    if(NOT TRUNDLE_WINDOWS)
      return()
    endif()
    set(runner trundle_win32 trundle_paths_win)
  else()
    if(TRUNDLE_WINDOWS OR TRUNDLE_FUZZ OR NOT benchmark_FOUND)
      return()
    endif()
    set(runner benchmark::benchmark)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${runner})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  set_property(GLOBAL APPEND PROPERTY TRUNDLE_BENCHMARKS ${name})
endfunction()

# trundle_win_program(target): a GUI program entered through wWinMain.
function(trundle_win_program target)
  target_link_options(${target} PRIVATE -municode -mwindows)
endfunction()

# Who makes Trundle, as the version information and the uninstall entry say.
set(TRUNDLE_PUBLISHER "The Trundle developers")
set(TRUNDLE_COPYRIGHT "Copyright (C) 2026 The Trundle developers")
if(TRUNDLE_WINDOWS)
  enable_language(RC)
endif()

# trundle_program_info(target DESCRIPTION text): version information for a
# program or library, and for a program its application manifest (common
# controls 6, per-monitor DPI awareness v2, asInvoker, supported versions).
function(trundle_program_info target)
  cmake_parse_arguments(T "" "DESCRIPTION" "" ${ARGN})
  if(NOT TRUNDLE_WINDOWS)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(TRUNDLE_INFO_NAME ${output_name})
  set(TRUNDLE_INFO_DESCRIPTION "${T_DESCRIPTION}")
  if(type STREQUAL "EXECUTABLE")
    set(TRUNDLE_INFO_FILE ${output_name}.exe)
    set(TRUNDLE_INFO_FILETYPE VFT_APP)
    set(TRUNDLE_INFO_MANIFEST 1)
    set(TRUNDLE_INFO_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/Program.manifest.in ${TRUNDLE_INFO_MANIFEST_FILE} @ONLY)
  else()
    set(TRUNDLE_INFO_FILE ${output_name}.dll)
    set(TRUNDLE_INFO_FILETYPE VFT_DLL)
    set(TRUNDLE_INFO_MANIFEST 0)
    set(TRUNDLE_INFO_MANIFEST_FILE "")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-info.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ProgramInfo.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  if(TRUNDLE_INFO_MANIFEST)
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${TRUNDLE_INFO_MANIFEST_FILE})
  endif()
endfunction()
