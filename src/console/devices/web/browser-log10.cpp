// The page's log10 is the browser's Math.log10, as -sJS_MATH makes exp, log,
// pow, sin, cos and atan the browser's (its list lacks log10): the C
// library's would add half a kilobyte of code for the decibels of the saved
// table. Good to an ulp, as the C library's is.
#include <emscripten.h>

// clang-format off
EM_JS(double, browser_log10, (double x), { return Math.log10(x); });
// clang-format on

extern "C" double log10(double x) { return browser_log10(x); }
