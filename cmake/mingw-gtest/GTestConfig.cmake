# GoogleTest for the Windows build, found by find_package(GTest): built from
# Debian's sources (package googletest) along with the tests; they name
# their targets GTest::gtest and GTest::gtest_main themselves.
set(dunax_googletest_source /usr/src/googletest)
if(NOT EXISTS ${dunax_googletest_source}/CMakeLists.txt)
  set(GTest_FOUND FALSE)
  set(GTest_NOT_FOUND_MESSAGE "no GoogleTest sources in ${dunax_googletest_source} (Debian package googletest)")
  return()
endif()
if(NOT TARGET GTest::gtest_main)
  set(BUILD_GMOCK OFF CACHE BOOL "")
  set(INSTALL_GTEST OFF CACHE BOOL "")
  add_subdirectory(${dunax_googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own code, not ours: the project's warnings are not for it.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endif()
set(GTest_FOUND TRUE)
