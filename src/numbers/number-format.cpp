// The formatter: a double's exact decimal digits from its bits, by big-integer
// arithmetic, rounded to nearest with ties to even as C99 asks of printf.
#include "numbers/number-format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/big-integer.h"
#include "numbers/program-fault.h"

namespace dunax {
namespace {

// The exact decimal digits of a finite, non-negative double. It is m · 2^e:
// for e >= 0 an integer of up to 309 digits; for e < 0 an integer part below
// 2^53 and a fraction m' / 2^k with exactly k decimal places (k <= 1074).
struct Digits {
  std::array<char, 309 + 1074 + 2> digit{};  // '0' to '9'; room for a carry in front
  int count = 0;
  int integer = 0;  // the digits before the point, at least one
};

void append_integer(Digits& d, BigInteger n) {
  char reversed[310];
  int length = 0;
  do reversed[length++] = static_cast<char>('0' + n.divide(10));
  while (!n.is_zero());
  while (length > 0) d.digit[d.count++] = reversed[--length];
  d.integer = d.count;
}

Digits exact_digits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) m |= std::uint64_t{1} << 52;
  const int exponent = (biased != 0 ? biased : 1) - 1075;

  Digits d;
  if (exponent >= 0) {
    BigInteger n(m);
    n.shift_left(exponent);
    append_integer(d, n);
    return d;
  }
  const int k = -exponent;
  append_integer(d, BigInteger(k < 64 ? m >> k : 0));
  BigInteger fraction(k < 64 ? m & ((std::uint64_t{1} << k) - 1) : m);
  while (!fraction.is_zero()) {
    fraction.multiply_add(10, 0);
    d.digit[d.count++] = static_cast<char>('0' + fraction.take_bits_from(k));
  }
  return d;
}

int first_nonzero(const Digits& d) {
  int i = 0;
  while (i < d.count && d.digit[i] == '0') ++i;
  return i;
}

// Keeps the first `keep` digits (at least one): rounded to nearest, ties to
// even, or padded with zeros. A carry out of the first digit puts a 1 in front.
void round_to(Digits& d, int keep) {
  if (keep >= d.count) {
    while (d.count < keep) d.digit[d.count++] = '0';
    return;
  }
  const char first_dropped = d.digit[keep];
  bool beyond_half = false;
  for (int i = keep + 1; i < d.count && !beyond_half; ++i) beyond_half = d.digit[i] != '0';
  const bool odd = (d.digit[keep - 1] - '0') % 2 != 0;
  const bool up = first_dropped > '5' || (first_dropped == '5' && (beyond_half || odd));
  d.count = keep;
  if (!up) return;
  int i = keep - 1;
  for (; i >= 0 && d.digit[i] == '9'; --i) d.digit[i] = '0';
  if (i >= 0) {
    ++d.digit[i];
    return;
  }
  std::memmove(&d.digit[1], &d.digit[0], d.count);
  d.digit[0] = '1';
  ++d.count;
  ++d.integer;
}

// Rounds to `significant` digits from the first nonzero one, as the 'e'
// conversion does; returns where the first of them stands and gives its
// power of ten. Zero has the one digit 0, its power 0.
int round_to_significant(Digits& d, int significant, int& power) {
  const int nonzero = first_nonzero(d);
  const bool zero = nonzero == d.count;
  round_to(d, (zero ? 0 : nonzero) + significant);
  const int first = zero ? 0 : first_nonzero(d);  // a carry may have moved it one up
  power = zero ? 0 : d.integer - 1 - first;
  return first;
}

// The text grows in a buffer of its own; the caller's gets what fits.
class Text {
 public:
  void put(char c) {
    if (length_ < text_.size()) text_[length_] = c;
    ++length_;
  }
  void put(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(s[i]);
  }
  void put(char c, std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) put(c);
  }
  int copy_to(char* out, std::size_t size) const {
    if (size > 0) {
      const std::size_t n = std::min({length_, text_.size(), size - 1});
      std::memcpy(out, text_.data(), n);
      out[n] = '\0';
    }
    return static_cast<int>(length_);
  }

 private:
  std::array<char, format_buffer_size - 1> text_{};
  std::size_t length_ = 0;
};

// One converted field: the sign, then the body, padded to the width.
void put_field(Text& out, const FormatField& field, char sign, const char* body, std::size_t length, bool zero_pads) {
  const std::size_t used = length + (sign != 0 ? 1 : 0);
  const std::size_t pad = field.width > 0 && static_cast<std::size_t>(field.width) > used ? field.width - used : 0;
  const bool zeros = field.zero && !field.left && zero_pads;
  if (!field.left && !zeros) out.put(' ', pad);
  if (sign != 0) out.put(sign);
  if (zeros) out.put('0', pad);
  out.put(body, length);
  if (field.left) out.put(' ', pad);
}

void put_double(Text& out, const FormatField& field, double value) {
  const bool negative = std::signbit(value);
  const char sign = negative ? '-' : field.sign;
  if (!std::isfinite(value)) {
    put_field(out, field, sign, std::isnan(value) ? "nan" : "inf", 3, false);
    return;
  }
  const int precision = field.precision < 0 ? 6 : std::min(field.precision, 350);
  Digits d = exact_digits(negative ? -value : value);
  char body[sizeof d.digit + 8];
  std::size_t length = 0;
  if (field.conversion == 'f') {
    round_to(d, d.integer + precision);
    for (int i = 0; i < d.count; ++i) {
      if (i == d.integer) body[length++] = '.';
      body[length++] = d.digit[i];
    }
  } else {  // 'e': one digit, the point, `precision` digits, and the power of ten
    int power = 0;
    const int first = round_to_significant(d, precision + 1, power);
    body[length++] = d.digit[first];
    if (precision > 0) body[length++] = '.';
    for (int i = 1; i <= precision; ++i) body[length++] = d.digit[first + i];
    body[length++] = 'e';
    body[length++] = power < 0 ? '-' : '+';
    const int magnitude = power < 0 ? -power : power;
    if (magnitude >= 100) body[length++] = static_cast<char>('0' + magnitude / 100);
    body[length++] = static_cast<char>('0' + magnitude / 10 % 10);
    body[length++] = static_cast<char>('0' + magnitude % 10);
  }
  put_field(out, field, sign, body, length, true);
}

void put_integer(Text& out, const FormatField& field, long long value) {
  char body[24];
  int length = 0;
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  while (magnitude != 0) {
    body[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // A precision is the least count of digits (and turns off zero padding).
  const int least = field.precision < 0 ? 1 : field.precision;
  while (length < least && length < static_cast<int>(sizeof body)) body[length++] = '0';
  std::reverse(body, body + length);
  put_field(out, field, value < 0 ? '-' : field.sign, body, length, field.precision < 0);
}

// A format with a field the formatter does not know would take the wrong
// arguments for every field after it.
[[noreturn]] void reject(const char* format) { program_fault("a conversion the formatter does not know, in ", format); }

// The width and the precision given as *: a negative width is a '-' flag and
// its size, a negative precision none.
void take_from_arguments(FormatField& field, va_list& args) {
  if (field.width_from_arguments) {
    field.width = va_arg(args, int);
    if (field.width < 0) {
      field.left = true;
      field.width = -field.width;
    }
  }
  if (field.precision_from_arguments) field.precision = va_arg(args, int);
}

}  // namespace

SignificantDigits significant_digits(double magnitude, int count) {
  Digits d = exact_digits(magnitude);
  SignificantDigits s{};
  const int first = round_to_significant(d, count, s.exponent);
  s.count = count;
  std::memcpy(s.digit, &d.digit[first], static_cast<std::size_t>(count));
  return s;
}

int format_c_locale(char* out, std::size_t size, const char* format, va_list args) {
  va_list rest;
  va_copy(rest, args);
  Text text;
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      text.put(*f);
      continue;
    }
    FormatField field;
    f = read_format_field(f + 1, field);
    if (!known_conversion(field.conversion)) reject(format);
    take_from_arguments(field, rest);
    switch (field.conversion) {
      case 'f':
      case 'e': put_double(text, field, va_arg(rest, double)); break;
      case 'd': put_integer(text, field, va_arg(rest, int)); break;
      case 's': {
        const char* s = va_arg(rest, const char*);
        std::size_t n = 0;
        while (s[n] != '\0' && (field.precision < 0 || n < static_cast<std::size_t>(field.precision))) ++n;
        put_field(text, field, 0, s, n, false);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(rest, int));
        put_field(text, field, 0, &c, 1, false);
        break;
      }
      default: text.put('%'); break;  // "%%"
    }
  }
  va_end(rest);
  return text.copy_to(out, size);
}

std::string formatted(const char* format, ...) {
  char text[format_buffer_size];
  va_list args;
  va_start(args, format);
  format_c_locale(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace dunax
