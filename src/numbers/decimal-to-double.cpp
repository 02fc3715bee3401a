// Decimal to double, correctly rounded: Clinger's fast path where one IEEE
// operation on exact operands rounds once, and otherwise exact big-integer
// arithmetic (the value as a quotient of two integers, its 53 bits and a
// round bit by long division, the remainder as the sticky bit).
#include "numbers/decimal-to-double.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numbers/big-integer.h"

namespace dunax {
namespace {

// A double's halfway point between neighbours has at most 767 significant
// digits, so the first 800 digits and one sticky digit for the rest round
// as the whole text does.
constexpr int max_digits = 800;

// The significant digits as an integer times a power of ten.
struct Decimal {
  std::array<std::uint8_t, max_digits + 1> digits{};
  int count = 0;  // no leading or trailing zero
  std::int64_t exponent = 0;
};

Decimal significant_digits(const char* first, const char* last, std::int64_t exponent) {
  Decimal d;
  d.exponent = exponent;
  bool after_point = false;
  bool dropped_nonzero = false;
  for (const char* c = first; c != last; ++c) {
    if (*c == '.') {
      after_point = true;
      continue;
    }
    const bool leading_zero = d.count == 0 && *c == '0';
    const bool dropped = !leading_zero && d.count == max_digits;
    if (!leading_zero && !dropped) d.digits[d.count++] = static_cast<std::uint8_t>(*c - '0');
    dropped_nonzero |= dropped && *c != '0';
    // A place after the point that stays, or one before it that goes.
    if (after_point != dropped) d.exponent += dropped ? 1 : -1;
  }
  if (dropped_nonzero) {
    d.digits[d.count++] = 1;
    --d.exponent;
  }
  for (; d.count > 0 && d.digits[d.count - 1] == 0; --d.count) ++d.exponent;
  return d;
}

constexpr std::array<double, 23> exact_powers_of_ten = [] {
  std::array<double, 23> p{1.0};
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10.0;  // 10^22 = 5^22 · 2^22, 5^22 < 2^53: exact
  return p;
}();

// Clinger (1990): below 10^15 the digits are an exact double, and so is
// 10^k for k <= 22; one multiply or divide then rounds correctly.
bool fast_path(const Decimal& d, double& value) {
  if (d.count > 15 || d.exponent < -22 || d.exponent > 22) return false;
  std::uint64_t digits = 0;
  for (int i = 0; i < d.count; ++i) digits = digits * 10 + d.digits[i];
  const auto m = static_cast<double>(digits);
  const auto e = static_cast<int>(d.exponent);
  value = e < 0 ? m / exact_powers_of_ten[-e] : m * exact_powers_of_ten[e];
  return true;
}

void multiply_by_power_of_ten(BigInteger& n, int power) {
  for (; power >= 9; power -= 9) n.multiply_add(1000000000, 0);
  n.multiply_add(static_cast<std::uint32_t>(exact_powers_of_ten[power]), 0);
}

BigInteger integer_of(const Decimal& d) {
  BigInteger n(0);
  for (int i = 0; i < d.count;) {
    std::uint32_t chunk = 0;
    int length = 0;
    for (; length < 9 && i < d.count; ++length) chunk = chunk * 10 + d.digits[i++];
    n.multiply_add(static_cast<std::uint32_t>(exact_powers_of_ten[length]), chunk);
  }
  return n;
}

// m · 2^exponent with m < 2^53 as a double's bits: normal from m >= 2^52,
// else subnormal (exponent then -1074), infinity beyond the largest.
double double_of(std::uint64_t m, int exponent) {
  constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52;
  const int biased = exponent + 52 + 1023;
  if (m >= hidden_bit && biased >= 2047) return std::numeric_limits<double>::infinity();
  const std::uint64_t bits = m < hidden_bit ? m : std::uint64_t{static_cast<unsigned>(biased)} << 52 | (m - hidden_bit);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);  // the web build's library has no std::bit_cast
  return value;
}

// q · 2^exponent, q one round bit longer than the result, sticky for any
// value beyond q: rounded to nearest, ties to even.
double rounded(std::uint64_t q, int exponent, bool sticky) {
  std::uint64_t m = q >> 1;
  if ((q & 1) != 0 && (sticky || (m & 1) != 0)) ++m;
  ++exponent;
  if (m == std::uint64_t{1} << 53) {
    m >>= 1;
    ++exponent;
  }
  return double_of(m, exponent);
}

// The exact method: the value is numerator / denominator; q = floor(value /
// 2^low_bit) holds the 53 bits of the result and a round bit.
double exact(const Decimal& d) {
  BigInteger numerator = integer_of(d);
  BigInteger denominator(1);
  const auto exponent = static_cast<int>(d.exponent);  // from -1124 to 309 for a value in range
  if (exponent >= 0)
    multiply_by_power_of_ten(numerator, exponent);
  else
    multiply_by_power_of_ten(denominator, -exponent);

  // 2^estimate <= value < 2^(estimate + 2); subnormals keep fewer bits.
  const int estimate = numerator.bit_length() - denominator.bit_length() - 1;
  int low_bit = std::max(estimate - 52, -1074) - 1;
  if (low_bit < 0)
    numerator.shift_left(-low_bit);
  else
    denominator.shift_left(low_bit);

  // Long division, one bit at a time: q < 2^55.
  denominator.shift_left(54);
  std::uint64_t q = 0;
  for (int bit = 54; bit >= 0; --bit) {
    q = q << 1 | (numerator.subtract_if_not_less(denominator) ? 1 : 0);
    denominator.shift_right_one();
  }
  bool sticky = !numerator.is_zero();
  if (q >> 54 != 0) {  // the estimate was one low: one bit more than needed
    sticky |= (q & 1) != 0;
    q >>= 1;
    ++low_bit;
  }
  return rounded(q, low_bit, sticky);
}

}  // namespace

double decimal_to_double(const char* first, const char* last, long exponent) {
  // A text of n characters times 10^e lies in [10^(e - n), 10^(e + n)) unless
  // it is 0: beyond n + 400 either way, any exponent gives the same infinity
  // or 0, and within it no sum below can overflow, however long the text.
  const std::int64_t bound = (last - first) + 400;
  const Decimal d = significant_digits(first, last, std::clamp<std::int64_t>(exponent, -bound, bound));
  if (d.count == 0) return 0.0;
  // The value lies in [10^(places - 1), 10^places).
  const std::int64_t places = d.count + d.exponent;
  if (places > 309) return std::numeric_limits<double>::infinity();  // at least 10^309
  if (places < -323) return 0.0;                                     // below 10^-324, under half the smallest subnormal
  double value = 0.0;
  return fast_path(d, value) ? value : exact(d);
}

}  // namespace dunax
