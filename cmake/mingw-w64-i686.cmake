# Cross-build for 32-bit Windows with the posix-thread mingw-w64 compilers:
# the pieces that 32-bit programs load on a 64-bit system.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
