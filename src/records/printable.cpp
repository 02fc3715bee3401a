#include "records/printable.h"

namespace dunax {

std::string printable(std::string_view text, std::size_t longest) {
  std::string s;
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    s += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (text.size() > longest) s += "...";
  return s;
}

std::string printable_quoted(std::string_view text, std::size_t longest) {
  return "'" + printable(text, longest) + "'";
}

}  // namespace dunax
