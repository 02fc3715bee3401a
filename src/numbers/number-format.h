// The program's own printf-style formatter, for every number it shows. The
// page carries no C library printf, whose code would add to its bytes, and
// the browser's own number texts round otherwise ((0.0625).toFixed(3) is
// "0.063"): one formatter in the program gives the same digits for the same
// double on the terminal, the page and Windows, in any locale.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace dunax {

// Room for any fixed format of any double ("%10.4f" of the largest double
// takes 314 characters) and the longest text the program prints.
inline constexpr std::size_t format_buffer_size = 512;

// One field of a format, after its '%': the flags - 0 + and blank in any
// order, a width and a precision (either may be *, taken from the
// arguments), and the conversion character.
struct FormatField {
  bool left = false;  // '-'
  bool zero = false;  // '0'
  char sign = 0;      // '+' or ' ' before a number that has no minus; '+' wins
  int width = 0;
  bool width_from_arguments = false;
  int precision = -1;  // none
  bool precision_from_arguments = false;
  char conversion = 0;
};

// Reads the field that starts after a '%'; returns where its conversion
// character stands.
constexpr const char* read_format_field(const char* f, FormatField& field) {
  for (;; ++f) {
    if (*f == '-')
      field.left = true;
    else if (*f == '0')
      field.zero = true;
    else if (*f == '+')
      field.sign = '+';
    else if (*f == ' ')
      field.sign = field.sign == 0 ? ' ' : field.sign;
    else
      break;
  }
  if (*f == '*') {
    field.width_from_arguments = true;
    ++f;
  } else {
    for (; *f >= '0' && *f <= '9'; ++f) field.width = field.width * 10 + (*f - '0');
  }
  if (*f == '.') {
    ++f;
    field.precision = 0;
    if (*f == '*') {
      field.precision_from_arguments = true;
      ++f;
    } else {
      for (; *f >= '0' && *f <= '9'; ++f) field.precision = field.precision * 10 + (*f - '0');
    }
  }
  field.conversion = *f;
  return f;
}

// The conversions the program uses: d, s, c, f, e and %%.
constexpr bool known_conversion(char c) { return c == 'd' || c == 's' || c == 'c' || c == 'f' || c == 'e' || c == '%'; }

// Whether every field of the format has a conversion the formatter knows.
constexpr bool format_is_known(const char* format) {
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') continue;
    FormatField field;
    f = read_format_field(f + 1, field);
    if (!known_conversion(field.conversion)) return false;
  }
  return true;
}

// A format the formatter does not know is a fault of the program: clang
// rejects a literal one at compile time (the page's build and the fuzz
// targets' are clang's), and every build stops at run time on any other.
// The attribute is clang's own, which -Wgcc-compat would say at every use.
#ifdef __clang__
#define DUNAX_KNOWN_FORMAT(format)                                                                          \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wgcc-compat\"") __attribute__((     \
      diagnose_if(!::dunax::format_is_known(format), "a conversion the formatter does not know", "error"))) \
  _Pragma("clang diagnostic pop")
#else
#define DUNAX_KNOWN_FORMAT(format)
#endif

// vsnprintf as the "C" locale has it, for the fields above (a precision
// above 350 counts as 350). The floating conversions give the value's exact
// digits rounded to nearest, ties to even. Returns the length of the whole
// text; out gets what fits of it, and at most format_buffer_size - 1
// characters. A format that is not known stops the program with a word.
int format_c_locale(char* out, std::size_t size, const char* format, va_list args) DUNAX_KNOWN_FORMAT(format);

// A positive finite double's decimal digits rounded to `count` significant
// ones (1 to 17), to nearest with ties to even: those "%.*e" with precision
// count - 1 writes, and the power of ten of the first.
struct SignificantDigits {
  char digit[17];
  int count;
  int exponent;
};
SignificantDigits significant_digits(double magnitude, int count);

// The same into a string.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2))) DUNAX_KNOWN_FORMAT(format);

}  // namespace dunax
