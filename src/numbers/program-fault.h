// A fault of the program, never of the user: it stops at once, in every
// build, and says what went wrong on standard error. The page's build
// (DUNAX_SILENT_FAULTS) stops without the words: only the browser's
// developer console would show them, and the C library's output to a stream
// would add more than a kilobyte to the page.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace dunax {

[[noreturn]] inline void program_fault(const char* what, const char* detail = "") {
#ifndef DUNAX_SILENT_FAULTS
  std::fputs("dunax: ", stderr);
  std::fputs(what, stderr);
  std::fputs(detail, stderr);
  std::fputs("\n", stderr);
#else
  static_cast<void>(what);
  static_cast<void>(detail);
#endif
  std::abort();
}

}  // namespace dunax
