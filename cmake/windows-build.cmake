# The Windows console program, cross-built with mingw-w64 (cmake/mingw-w64.cmake).
# Debian has GoogleTest for mingw-w64 only as its sources, and neither Google
# Benchmark nor libcerf: the tests are built from those sources, the
# benchmarks are left out, and the tests run under wine.
# The plain build gives dunax.exe alone; the test command asks for the tests.
set(dunax_default_optional_parts OFF)
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-gtest CACHE PATH "GoogleTest built from Debian's sources")
# Every test program runs under wine64, in a wine prefix of the build's own;
# their tests are listed when CTest runs, so that building needs no wine.
set(DUNAX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run.sh ${DUNAX_WINE_PREFIX})
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# dunax.exe is shipped as built: optimised and stripped of its debug
# information.
set(dunax_default_build_type Release)
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)
# The same dunax.exe from the same sources: no link time in the PE header.
add_link_options(-Wl,--no-insert-timestamp)
# Every function and datum in a section of its own, so that the link drops
# what nothing calls.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
