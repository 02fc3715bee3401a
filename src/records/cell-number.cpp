/*
 * Turns a cell's text into trimmed lower case for comparing, or into a number held to its cell's
 * range; a refusal comes back as an empty optional with the reason in `error`, which a success
 * leaves untouched.
 */
#include "records/cell-number.h"

#include <cctype>

#include "numbers/whole-number.h"
#include "records/printable.h"
#include "records/row-record.h"

namespace dunax {

std::string lower_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks and tabs alone ends here, so the search from the end below is sure to find a
  // character.
  if (first == std::string_view::npos) return {};
  std::string s(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  // std::tolower is undefined for negative values other than EOF, so a byte above 127 must become
  // unsigned first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<double> read_cell_number(std::string_view name, std::string_view text, const CellRule& rule,
                                       std::string_view unit, std::string& error) {
  const std::optional<double> v = read_whole_number(text);
  if (!v) {
    error = std::string(name) + " " + printable_quoted(text) + " is not a number";
    return std::nullopt;
  }
  if (check_cell(rule, *v) != CellCheck::accepted) {
    // The text as written: 0.4999999 is not "0.5", 1e-400 is not "0".
    error = std::string(name) + " " + printable(lower_trimmed(text)) +
            " is out of range: " + number_text(rule.low, NumberStyle::six_digits) + " to " +
            number_text(rule.high, NumberStyle::six_digits) + (unit.empty() ? "" : " ") + std::string(unit);
    return std::nullopt;
  }
  return v;
}

}  // namespace dunax
