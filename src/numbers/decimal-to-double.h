// The correctly rounded double of a decimal number.
#pragma once

namespace dunax {

// The double nearest to the decimal [first, last) × 10^exponent, ties to
// even, where [first, last) holds digits with at most one point in them
// (at least one digit). Beyond the largest double it gives infinity; below
// half the smallest subnormal, 0.0: for any exponent and any count of digits.
// Equal to strtod's value bit for bit, with no long double and no locale, in
// time linear in the digits and no memory beyond a few kilobytes of stack.
double decimal_to_double(const char* first, const char* last, long exponent);

}  // namespace dunax
