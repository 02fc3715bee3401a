/*
 * Makes outside text fit to show in two ways: byte by byte, as ASCII cut to a length, or sequence
 * by sequence, keeping valid UTF-8 characters whole and the text uncut.
 */
#include "records/printable.h"

namespace dunax {

std::string printable(std::string_view text, std::size_t longest) {
  std::string s;
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    // Through unsigned char, since a plain char may be negative for bytes from 0x80.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (text.size() > longest) s += "...";
  return s;
}

namespace {

// The length of the valid UTF-8 sequence at the start of `text` that is no
// control character, or 0.
std::size_t printable_sequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  // Strips the length bits from the lead byte: for three bytes the mask is 0x0F, so 0xE2 leaves 2.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, the least code that needs so many bytes; a smaller one is overlong.
  static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return code >= 0x80 && code < 0xA0 ? 0 : length;  // C1 controls
}

}  // namespace

std::string printable_utf8(std::string_view text) {
  std::string s;
  while (!text.empty()) {
    const std::size_t n = printable_sequence(text);
    s.append(n == 0 ? "?" : text.substr(0, n));
    // A refused byte goes alone, so reading resumes at the very next byte.
    text.remove_prefix(n == 0 ? 1 : n);
  }
  return s;
}

std::string printable_quoted(std::string_view text, std::size_t longest) {
  return "'" + printable(text, longest) + "'";
}

}  // namespace dunax
