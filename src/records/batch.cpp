#include "records/batch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "propagation/attenuation.h"
#include "records/cell-number.h"
#include "records/distance-search.h"
#include "records/integral-columns.h"
#include "records/integral-row.h"
#include "records/mixed-columns.h"
#include "records/mixed-row.h"
#include "records/printable.h"
#include "records/sections-text.h"

namespace dunax {
namespace {

// Rows are gathered and written in blocks of about this size, each row whole.
constexpr std::size_t output_block = 65536;

// A numeric input: its column and the unit of its range, which for a
// distance or a field at one distance unit ends with the row's unit.
struct NumberColumn {
  Column column;
  const char* unit;
  bool per_distance_unit = false;
};
constexpr NumberColumn freq_number{Column::freq, "MHz"};
constexpr NumberColumn effective_number{Column::effective, "mV/m at 1", true};
constexpr NumberColumn sigma_number{Column::sigma, "mmho/m"};
constexpr NumberColumn epsilon_number{Column::epsilon, ""};
constexpr NumberColumn distance_number{Column::distance, "", true};
constexpr NumberColumn field_number{Column::field, "mV/m"};

// "MHz", "mV/m at 1 km", "km": the unit of a column's range after its
// bounds, or nothing.
std::string range_unit(const NumberColumn& column, Unit unit) {
  std::string text = column.unit;
  if (column.per_distance_unit) (text += text.empty() ? "" : " ") += unit_name(unit);
  return text;
}

const CellRule& rule_of(Column column, Unit unit) {
  switch (column) {
    case Column::freq: return freq_cell;
    case Column::effective: return eff_fld_cell;
    case Column::sigma: return sigma_cell;
    case Column::epsilon: return epsilon_cell;
    case Column::distance: return dist_cell(unit);
    default: return field_cell;
  }
}

std::optional<Mode> mode_of(std::string_view mode) {
  const std::string m = lower_trimmed(mode);
  if (m == "g") return Mode::field;
  if (m == "e") return Mode::effective;
  if (m == "d") return Mode::distance;
  return std::nullopt;
}

std::string_view name_of(Column c) { return column_names[static_cast<std::size_t>(c)]; }

// Where each input column stands in a table's records; -1 for none.
using ColumnPlaces = std::array<int, input_column_count>;

// The edits (a byte put in, taken out or changed) between two names.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known column a mistyped name is nearest to, within a third of its
// length; empty when none is.
std::string_view nearest_column(std::string_view name) {
  std::string_view nearest;
  std::size_t best = name.size() / 3 + 1;
  for (const auto& names :
       {std::span<const std::string_view>(column_names), std::span<const std::string_view>(log_column_names)})
    for (const std::string_view known : names)
      if (const std::size_t d = edit_distance(name, known); d < best) {
        best = d;
        nearest = known;
      }
  return nearest;
}

// One table's rows, after its header.
class TableReader {
 public:
  TableReader(const std::string& name, ByteSource& source) : name_(name), reader_(source) {}

  // Reads the header; an empty text when the table can be read, else why
  // not. Each column of the user's own is carried through to the output, its
  // name put in `carried` when the output has no header yet, and a line for
  // it in `warnings`.
  std::string read_header(std::vector<std::string>& carried, bool output_has_header,
                          std::vector<std::string>& warnings);
  long line() const { return record_.line; }
  // Whether the header has a sections column: rows over several grounds.
  bool has_sections() const { return mixed_places_[static_cast<std::size_t>(MixedColumn::sections)] >= 0; }
  // "read error: REASON (after line N)" when a read ended the table early, else empty.
  std::string read_failure() const;
  // The next row as a record of the output, with the mixed columns when
  // `mixed_columns` and the integral equation's after them when
  // `integral_columns`; false at the end.
  bool next_row(std::string& line, NumberStyle style, bool mixed_columns, bool integral_columns, bool& failed,
                std::string& message);

 private:
  std::optional<std::string> read_row(RowInputs& row, std::optional<MixedRow>& mixed);
  std::optional<std::string> read_mixed(const RowInputs& row, std::optional<MixedRow>& mixed) const;
  std::optional<double> read_number(const NumberColumn& column, Unit unit, std::string& error) const;
  // Why the record's fields do not fit the header, or none: those under its
  // empty names at the end may be left out, or left empty.
  std::optional<std::string> misfit() const {
    const std::size_t n = record_.fields.size();
    if (n < named_width_ || n > width_)
      return std::to_string(n) + " fields where the header has " + std::to_string(width_);
    for (std::size_t i = named_width_; i < n; ++i)
      if (!record_.fields[i].empty())
        return "the cell " + printable_quoted(record_.fields[i]) + " of field " + std::to_string(i + 1) +
               " has no column name";
    return std::nullopt;
  }
  // For a record that a quote carried over several lines, which: the lines
  // that a stray quote took in are named, never lost without a word.
  std::string spanned_lines() const {
    const auto [opens, closes] = record_.spanning_quote;
    if (opens == 0) return {};
    return " (lines " + std::to_string(record_.line) + " to " + std::to_string(record_.last_line) +
           ": the quote opened on line " + std::to_string(opens) + " closes on line " + std::to_string(closes) + ")";
  }
  std::string_view field(Column c) const {
    const int at = places_[static_cast<std::size_t>(c)];
    if (at < 0 || static_cast<std::size_t>(at) >= record_.fields.size()) return {};
    return record_.fields[static_cast<std::size_t>(at)];
  }
  std::string_view field(MixedColumn c) const {
    const int at = mixed_places_[static_cast<std::size_t>(c)];
    if (at < 0 || static_cast<std::size_t>(at) >= record_.fields.size()) return {};
    return record_.fields[static_cast<std::size_t>(at)];
  }

  const std::string& name_;
  CsvReader reader_;
  CsvRecord record_;
  ColumnPlaces places_{};
  std::array<int, mixed_input_count> mixed_places_{};  // the sections and the earth
  std::size_t width_ = 0;                              // the header's fields
  std::size_t named_width_ = 0;                        // the same without the empty names at its end (a spreadsheet's)
  std::vector<int> carried_places_;  // where each carried column of the output stands here; -1 for none
  SmoothPathCache paths_;
  MixedPathCache mixed_paths_;
  IntegralPathCache integral_paths_;
};

std::string TableReader::read_failure() const {
  if (reader_.read_error() == 0) return {};
  std::string text = std::string("read error: ") + std::strerror(reader_.read_error());
  if (reader_.last_line() > 0) text += " (after line " + std::to_string(reader_.last_line()) + ")";
  return text;
}

std::string TableReader::read_header(std::vector<std::string>& carried, bool output_has_header,
                                     std::vector<std::string>& warnings) {
  if (!reader_.next(record_)) {
    record_.line = 1;
    return "no header";
  }
  if (!record_.problem.empty()) return record_.problem;
  places_.fill(-1);
  mixed_places_.fill(-1);
  width_ = record_.fields.size();
  named_width_ = width_;
  while (named_width_ > 0 && lower_trimmed(record_.fields[named_width_ - 1]).empty()) --named_width_;
  std::vector<std::string> seen;
  std::vector<std::pair<std::string, int>> own;  // the user's columns: name as written, place
  for (std::size_t i = 0; i < named_width_; ++i) {
    const std::string name = lower_trimmed(record_.fields[i]);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return "the column " + name + " is repeated";
    seen.push_back(name);
    const auto known = std::find(column_names.begin(), column_names.end(), name);
    if (known == column_names.end()) {
      const auto mixed = std::find(mixed_column_names.begin(), mixed_column_names.end(), name);
      const auto at = static_cast<std::size_t>(mixed - mixed_column_names.begin());
      if (at < mixed_input_count) mixed_places_[at] = static_cast<int>(i);
      if (mixed != mixed_column_names.end()) continue;
      if (std::find(integral_column_names.begin(), integral_column_names.end(), name) != integral_column_names.end())
        continue;
      if (std::find(log_column_names.begin(), log_column_names.end(), name) != log_column_names.end()) continue;
      own.emplace_back(record_.fields[i], static_cast<int>(i));
      continue;
    }
    const auto at = static_cast<std::size_t>(known - column_names.begin());
    if (at < input_column_count) places_[at] = static_cast<int>(i);
  }
  for (const Column c : {Column::mode, Column::units, Column::freq})
    if (places_[static_cast<std::size_t>(c)] < 0) return "no column " + std::string(name_of(c));
  // Without sections every row needs its ground; with them a row may still
  // give one, and one without either is its own error.
  if (mixed_places_[static_cast<std::size_t>(MixedColumn::sections)] < 0)
    for (const Column c : {Column::sigma, Column::epsilon})
      if (places_[static_cast<std::size_t>(c)] < 0) return "no column " + std::string(name_of(c));
  if (!output_has_header)
    for (const auto& column : own) carried.push_back(column.first);
  carried_places_.assign(carried.size(), -1);
  for (const auto& [name, place] : own) {
    const auto at = std::find(carried.begin(), carried.end(), name);
    std::string warning = "unknown column " + printable_quoted(name);
    if (at == carried.end()) {
      warning += " dropped: the output's columns are the first table's";
    } else {
      carried_places_[static_cast<std::size_t>(at - carried.begin())] = place;
      warning += " carried through";
    }
    if (const std::string_view nearest = nearest_column(lower_trimmed(name)); !nearest.empty())
      warning += "; did you mean " + printable_quoted(nearest) + "?";
    warnings.push_back(name_ + ":" + std::to_string(record_.line) + ": " + warning);
  }
  return {};
}

std::optional<double> TableReader::read_number(const NumberColumn& column, Unit unit, std::string& error) const {
  if (places_[static_cast<std::size_t>(column.column)] < 0) {
    error = "no column " + std::string(name_of(column.column)) + " for this row's mode";
    return std::nullopt;
  }
  return read_cell_number(name_of(column.column), field(column.column), rule_of(column.column, unit),
                          range_unit(column, unit), error);
}

// A row with sections: its path and earth, or why it has none. Without
// sections it has no earth column to give either.
std::optional<std::string> TableReader::read_mixed(const RowInputs& row, std::optional<MixedRow>& mixed) const {
  if (field(MixedColumn::sections).find_first_not_of(" \t") == std::string_view::npos) {
    if (field(MixedColumn::earth).find_first_not_of(" \t") != std::string_view::npos)
      return "earth is for a row with sections";
    return std::nullopt;
  }
  for (const Column c : {Column::sigma, Column::epsilon})
    if (field(c).find_first_not_of(" \t") != std::string_view::npos)
      return "both sections and " + std::string(name_of(c)) + " are given: a row has one or the other";
  const std::optional<Earth> earth = read_earth(field(MixedColumn::earth));
  if (!earth) return "earth " + printable_quoted(field(MixedColumn::earth)) + " is not smooth or flat";
  SectionsRead read = read_sections(field(MixedColumn::sections), row.unit);
  if (!read.error.empty()) return read.error;
  mixed = MixedRow{row, std::move(read.sections), *earth};
  return std::nullopt;
}

// The row's inputs, or why it has none.
std::optional<std::string> TableReader::read_row(RowInputs& row, std::optional<MixedRow>& mixed) {
  const std::optional<Mode> mode = mode_of(field(Column::mode));
  if (!mode) return "mode " + printable_quoted(field(Column::mode)) + " is not G, E or D";
  row.mode = *mode;
  const std::string units = lower_trimmed(field(Column::units));
  if (units == "k")
    row.unit = Unit::kilometres;
  else if (units == "m")
    row.unit = Unit::miles;
  else
    return "units " + printable_quoted(field(Column::units)) + " is not K or M";

  if (const std::optional<std::string> error = read_mixed(row, mixed)) return error;

  std::string error;
  const auto read = [&](const NumberColumn& column, double& v) {
    if (!error.empty()) return;
    if (const std::optional<double> got = read_number(column, row.unit, error)) v = *got;
  };
  read(freq_number, row.freq);
  if (row.mode != Mode::effective) read(effective_number, row.eff_fld);
  if (!mixed) {
    read(sigma_number, row.sigma);
    read(epsilon_number, row.epsilon);
  }
  if (row.mode != Mode::distance) read(distance_number, row.dist);
  if (row.mode != Mode::field) read(field_number, row.field);
  if (!error.empty()) return error;
  if (mixed) mixed->row = row;
  return std::nullopt;
}

bool TableReader::next_row(std::string& line, NumberStyle style, bool mixed_columns, bool integral_columns,
                           bool& failed, std::string& message) {
  if (!reader_.next(record_)) return false;
  // A record that could not be read whole is not echoed.
  RecordInputs inputs;
  MixedInputs mixed_inputs;
  if (record_.problem.empty()) {
    for (std::size_t i = 0; i < input_column_count; ++i) inputs[i] = field(static_cast<Column>(i));
    for (std::size_t i = 0; i < mixed_input_count; ++i) mixed_inputs[i] = field(static_cast<MixedColumn>(i));
  }
  RowInputs row{};
  std::optional<MixedRow> mixed;
  std::optional<std::string> error;
  if (!record_.problem.empty()) {
    error = record_.problem;
  } else if (const std::optional<std::string> misfit_why = misfit()) {
    error = *misfit_why + spanned_lines();
  } else {
    error = read_row(row, mixed);
  }
  SolvedRow solved = error                        ? failed_row(*error)
                     : mixed                      ? solve_mixed_row(*mixed, mixed_paths_, paths_)
                     : row.mode == Mode::distance ? solve_distance_row(row, flat_earth, paths_)
                                                  : solve_row(row, flat_earth, paths_);
  // A row that could not be read may hold any bytes: its cells are written
  // as valid text, so that one garbage line leaves the output readable.
  const auto cell = [&](std::string_view text) { return error ? printable_utf8(text) : std::string(text); };
  if (error)
    for (std::string& input : inputs) input = cell(input);
  append_record(line, inputs, mode_of(field(Column::mode)), solved, style);
  if (integral_columns && mixed && solved.error.empty() && solved.mixed)
    solved.mixed->integral = solve_integral_row(*mixed, integral_paths_);
  if (mixed_columns) append_mixed_columns(line, mixed_inputs, solved, style);
  if (integral_columns) append_integral_columns(line, row.mode, solved, style);
  for (const int place : carried_places_) {
    line += ',';
    if (place >= 0 && static_cast<std::size_t>(place) < record_.fields.size() && record_.problem.empty())
      append_csv_field(line, cell(record_.fields[static_cast<std::size_t>(place)]));
  }
  failed = !solved.error.empty();
  if (failed) message = name_ + ":" + std::to_string(record_.line) + ": " + solved.error;
  return true;
}

}  // namespace

BatchOutcome run_batch(std::span<const std::string> names, const BatchOptions& options, const SourceOpener& open,
                       ByteSink& out, ByteSink& errors) {
  static const std::string standard_input = "-";
  const std::span<const std::string> inputs = names.empty() ? std::span(&standard_input, 1) : names;
  int status = 0;
  bool header_written = false;
  bool mixed_columns = false;        // the first table's header has sections
  bool integral_columns = false;     // and --integral asks for the integral equation's
  std::vector<std::string> carried;  // the user's own columns, after DUNAX's
  std::string block;
  const auto flush = [&] {
    const bool ok = out.write(block);
    block.clear();
    return ok;
  };
  for (const std::string& name : inputs) {
    const std::string shown = name == "-" ? "(standard input)" : printable(name);
    std::string why_not;
    const std::unique_ptr<ByteSource> source = open(name, why_not);
    if (!source) {
      errors.write("dunax: " + printable_quoted(name) + ": " + why_not + "\n");
      status = batch_usage_error;
      continue;
    }
    TableReader table(shown, *source);
    std::vector<std::string> warnings;
    const std::string problem = table.read_header(carried, header_written, warnings);
    for (const std::string& warning : warnings) errors.write(warning + "\n");
    if (!problem.empty()) {
      const std::string failure = table.read_failure();
      errors.write(shown + (failure.empty() ? ":" + std::to_string(table.line()) + ": " + problem : ": " + failure) +
                   "\n");
      status = batch_usage_error;
      continue;
    }
    if (!header_written) {
      block += record_header(false);
      mixed_columns = table.has_sections();
      if (mixed_columns) block += mixed_header();
      integral_columns = mixed_columns && options.integral;
      if (integral_columns) block += integral_header();
      for (const std::string& column : carried) append_csv_field(block += ',', column);
      block += options.line_end;
      header_written = true;
    }
    std::string line, message;
    bool failed = false;
    while (table.next_row(line, options.style, mixed_columns, integral_columns, failed, message)) {
      if (failed) {
        errors.write(message + "\n");
        status = std::max(status, batch_row_failed);
      }
      (block += line) += options.line_end;
      line.clear();
      if (block.size() >= output_block && !flush()) return {status, true};
    }
    if (const std::string failure = table.read_failure(); !failure.empty()) {
      errors.write(shown + ": " + failure + "\n");
      status = batch_usage_error;
    }
  }
  if (!block.empty() && !flush()) return {status, true};
  return {status, false};
}

}  // namespace dunax
