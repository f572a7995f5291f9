# Build-wide options and the helpers that every folder uses.

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(TRUNDLE_WINDOWS ON)
else()
  set(TRUNDLE_WINDOWS OFF)
endif()

option(TRUNDLE_SANITIZE "Build the native tests with ASan and UBSan" ON)
option(TRUNDLE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
option(TRUNDLE_BENCH "Build the benchmarks" ON)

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
  add_executable(${name} ${T_SOURCES})
  if(T_NOMAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${TRUNDLE_GTEST})
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${TRUNDLE_GTEST_MAIN})
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "wine." DISCOVERY_MODE PRE_TEST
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
# measure their own baseline and print ratios.
function(trundle_benchmark name)
  cmake_parse_arguments(T "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS)
    if(NOT TRUNDLE_WINDOWS)
      return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
  else()
    if(TRUNDLE_WINDOWS OR TRUNDLE_FUZZ OR NOT benchmark_FOUND)
      return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} benchmark::benchmark)
  endif()
  set_property(GLOBAL APPEND PROPERTY TRUNDLE_BENCHMARKS ${name})
endfunction()

# trundle_win_program(target): a GUI program entered through wWinMain.
function(trundle_win_program target)
  target_link_options(${target} PRIVATE -municode -mwindows)
endfunction()
