/*
 * Parses the text of a path over several grounds into sections, and the name of the earth it is
 * computed over. read_sections splits the text at semicolons, then each part at colons, and checks
 * every number against its cell's range through section_number. The first fault ends the reading
 * with an error that names the section, and no sections are kept.
 */
#include "records/sections-text.h"

#include <vector>

#include "numbers/number-text.h"
#include "numbers/whole-number.h"
#include "records/printable.h"
#include "row/row.h"

namespace dunax {
namespace {

// Empty parts are kept: "a;;b" gives three, and an empty text gives one empty part, which
// read_sections then refuses. The parts are views into text, so it must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(by, from);
    // At the last part at is npos, and the oversized count makes substr run to the end of the
    // text.
    parts.push_back(text.substr(from, at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string range_text(const CellRule& rule, const char* unit) {
  return six_digits_text(rule.low) + " to " + six_digits_text(rule.high) + (*unit ? " " : "") + unit;
}

// One number of a section in its cell's range, or why not.
std::optional<double> section_number(std::string_view text, const CellRule& rule, const char* what, const char* unit,
                                     const std::string& where, std::string& error) {
  const std::optional<double> v = read_whole_number(text);
  if (!v) {
    error = where + "'s " + what + " " + printable_quoted(text) + " is not a number";
    return std::nullopt;
  }
  // The range is checked in the unit the number was typed in, before any conversion, so the
  // message can quote the typed value.
  if (check_cell(rule, *v) != CellCheck::accepted) {
    error = where + "'s " + what + " " + six_digits_text(*v) + " is out of range: " + range_text(rule, unit);
    return std::nullopt;
  }
  return v;
}

}  // namespace

SectionsRead read_sections(std::string_view text, Unit unit) {
  SectionsRead read;
  const auto fail = [&](std::string why) {
    // Sections already read are dropped, so a caller never sees part of a path beside an error.
    read.sections.clear();
    read.error = "sections: " + std::move(why);
    return read;
  };
  const std::vector<std::string_view> parts = split(text, ';');
  if (parts.size() > most_sections)
    return fail(std::to_string(parts.size()) + " sections, more than " + std::to_string(most_sections));
  const char* distance_unit = unit == Unit::kilometres ? "km" : "mi";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string where = "section " + std::to_string(i + 1);
    const std::vector<std::string_view> f = split(parts[i], ':');
    if (f.size() != 3) return fail(where + " " + printable_quoted(parts[i]) + " is not END:SIGMA:EPSILON");
    const bool last = i + 1 == parts.size();
    std::string error;
    // In kilometres, "10:5:15;*:4:15" becomes a section ending at 10 with sigma 5 and epsilon 15,
    // then one ending at open_end with 4 and 15.
    double end = open_end;
    if (trimmed(f[0]) == "*") {
      if (!last) return fail(where + "'s end is *, which only the last section's may be");
    } else {
      if (last) return fail("the last section's end is " + printable_quoted(f[0]) + ", not *: it runs on");
      const std::optional<double> e = section_number(f[0], dist_cell(unit), "end", distance_unit, where, error);
      if (!e) return fail(error);
      end = *e * kdist(unit);
      // Both ends are in km here. An end equal to the one before is refused too, as its section
      // would have no length.
      if (!read.sections.empty() && !(end > read.sections.back().end_km))
        return fail(where + "'s end " + six_digits_text(*e) + " is not beyond the end before it");
    }
    const std::optional<double> sigma = section_number(f[1], sigma_cell, "sigma", "mmho/m", where, error);
    if (!sigma) return fail(error);
    const std::optional<double> epsilon = section_number(f[2], epsilon_cell, "epsilon", "", where, error);
    if (!epsilon) return fail(error);
    read.sections.push_back({end, {*sigma, *epsilon}});
  }
  return read;
}

std::optional<Earth> read_earth(std::string_view text) {
  std::string t(trimmed(text));
  // Only ASCII letters are lowered, so the result does not depend on the locale.
  for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (t.empty() || t == "smooth") return Earth::smooth;
  if (t == "flat") return Earth::flat;
  return std::nullopt;
}

}  // namespace dunax
