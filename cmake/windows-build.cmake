# The Windows console program, cross-built with mingw-w64 (cmake/mingw-w64.cmake).
# Debian has GoogleTest for mingw-w64 only as its sources, and neither Google
# Benchmark nor libcerf: the tests are built from those sources, the
# benchmarks are left out, and the tests run under wine.
set(DUNAX_BENCH OFF CACHE STRING "Build the benchmarks")
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-gtest CACHE PATH "GoogleTest built from Debian's sources")
# Every test program runs under wine64, in a wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh
    ${CMAKE_BINARY_DIR}/wine-prefix)
