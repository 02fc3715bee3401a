// The number reader of the numeric cells.
#pragma once

namespace dunax {

// Reads an optional sign, digits with at most one point, then an optional
// exponent (E or e, optional sign, digits), and stops at the first other
// character. Right after a sign, INF gives infinity and NAN not-a-number
// (capitals only). No digit gives 0.0; a value out of range gives the largest
// double or 0.0, with its sign. No locale changes what it reads.
double atof(const char* s);

}  // namespace dunax
