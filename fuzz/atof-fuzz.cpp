// Fuzz target: the number reader on any text. The text is copied up to its
// first NUL into a heap block of exactly that size, so a read past the NUL
// is an AddressSanitizer error; the value must be the one that strtod gives
// in the C locale for the part of the text that the reader's grammar takes.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "numbers/number-reader.h"

namespace {

[[noreturn]] void fail(const char* text, double got, const char* why, double want) {
  std::fprintf(stderr, "atof(\"");
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c >= 32 && *c < 127 && *c != '"' && *c != '\\')
      std::fputc(*c, stderr);
    else
      std::fprintf(stderr, "\\x%02x", static_cast<unsigned char>(*c));
  }
  std::fprintf(stderr, "\") = %a: %s (expected %a)\n", got, why, want);
  std::abort();
}

bool digit(char c) { return c >= '0' && c <= '9'; }

void check(const char* text) {
  const double got = dunax::atof(text);

  // The grammar: [sign] digits [. digits] [(e|E) [sign] digits], at least
  // one mantissa digit; right after a sign, INF or NAN.
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') {
    ++p;
    if (std::strncmp(p, "INF", 3) == 0) {
      if (!std::isinf(got) || std::signbit(got) != negative) fail(text, got, "not the signed infinity", HUGE_VAL);
      return;
    }
    if (std::strncmp(p, "NAN", 3) == 0) {
      if (!std::isnan(got)) fail(text, got, "not a NaN", NAN);
      return;
    }
  }
  int digits = 0;
  for (; digit(*p); ++p) ++digits;
  if (*p == '.')
    for (++p; digit(*p); ++p) ++digits;
  if (digits == 0) {
    if (got != 0.0) fail(text, got, "no digit, yet not 0", 0.0);
    return;
  }
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (digit(*e)) {
      while (digit(*e)) ++e;
      p = e;
    }
  }

  const std::string taken(text, p);
  errno = 0;
  char* end = nullptr;
  const double want = std::strtod(taken.c_str(), &end);
  const bool out_of_range = errno == ERANGE;
  if (end != taken.c_str() + taken.size()) fail(text, got, "strtod reads the taken text differently", want);

  if (out_of_range && std::fabs(want) > 1.0) {
    if (got != (negative ? -DBL_MAX : DBL_MAX)) fail(text, got, "an overflow not given as the largest double", DBL_MAX);
  } else if (out_of_range) {
    // An underflow: strtod's tiny value, or zero with the sign.
    if (!(got == want || (got == 0.0 && std::signbit(got) == negative)))
      fail(text, got, "an underflow given as neither the tiny value nor a signed 0", want);
  } else if (std::memcmp(&got, &want, sizeof got) != 0) {
    fail(text, got, "not strtod's value", want);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const void* nul = std::memchr(data, 0, size);
  const std::size_t length =
      nul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) : size;
  const std::unique_ptr<char[]> text(new char[length + 1]);
  std::memcpy(text.get(), data, length);
  text[length] = '\0';
  check(text.get());
  return 0;
}
