#include "records/batch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "numbers/whole-number.h"
#include "propagation/attenuation.h"
#include "records/distance-search.h"
#include "records/printable.h"

namespace dunax {
namespace {

// Rows are gathered and written in blocks of about this size, each row whole.
constexpr std::size_t output_block = 65536;

std::string lower_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::string s(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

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

// " MHz", " mV/m at 1 km", " km": the unit of a column's range after its
// bounds, or nothing.
std::string range_unit(const NumberColumn& column, Unit unit) {
  std::string text;
  if (*column.unit) (text += ' ') += column.unit;
  if (column.per_distance_unit) (text += ' ') += unit_name(unit);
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

// One table's rows, after its header.
class TableReader {
 public:
  TableReader(const std::string& name, ByteSource& source) : name_(name), reader_(source) {}

  // Reads the header; an empty text when the table can be read, else why not.
  std::string read_header();
  long line() const { return record_.line; }
  // The next row as a record of the output; false at the end.
  bool next_row(std::string& line, NumberStyle style, bool& failed, std::string& message);

 private:
  std::optional<std::string> read_row(RowInputs& row);
  std::optional<double> read_number(const NumberColumn& column, Unit unit, std::string& error) const;
  std::string_view field(Column c) const {
    const int at = places_[static_cast<std::size_t>(c)];
    if (at < 0 || static_cast<std::size_t>(at) >= record_.fields.size()) return {};
    return record_.fields[static_cast<std::size_t>(at)];
  }

  const std::string& name_;
  CsvReader reader_;
  CsvRecord record_;
  ColumnPlaces places_{};
  std::size_t width_ = 0;  // the header's fields
  SmoothPathCache paths_;
};

std::string TableReader::read_header() {
  if (!reader_.next(record_)) {
    record_.line = 1;
    return "no header";
  }
  if (!record_.problem.empty()) return record_.problem;
  places_.fill(-1);
  width_ = record_.fields.size();
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < width_; ++i) {
    const std::string name = lower_trimmed(record_.fields[i]);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return "the column " + name + " is repeated";
    seen.push_back(name);
    const auto known = std::find(column_names.begin(), column_names.end(), name);
    if (known == column_names.end()) {
      if (std::find(log_column_names.begin(), log_column_names.end(), name) != log_column_names.end()) continue;
      return "unknown column " + printable_quoted(record_.fields[i]);
    }
    const auto at = static_cast<std::size_t>(known - column_names.begin());
    if (at < input_column_count) places_[at] = static_cast<int>(i);
  }
  for (const Column c : {Column::mode, Column::units, Column::freq, Column::sigma, Column::epsilon})
    if (places_[static_cast<std::size_t>(c)] < 0) return "no column " + std::string(name_of(c));
  return {};
}

std::optional<double> TableReader::read_number(const NumberColumn& column, Unit unit, std::string& error) const {
  if (places_[static_cast<std::size_t>(column.column)] < 0) {
    error = "no column " + std::string(name_of(column.column)) + " for this row's mode";
    return std::nullopt;
  }
  const std::string_view text = field(column.column);
  const std::optional<double> v = read_whole_number(text);
  if (!v) {
    error = std::string(name_of(column.column)) + " " + printable_quoted(text) + " is not a number";
    return std::nullopt;
  }
  const CellRule& rule = rule_of(column.column, unit);
  if (check_cell(rule, *v) != CellCheck::accepted) {
    error = std::string(name_of(column.column)) + " " + number_text(*v, NumberStyle::six_digits) +
            " is out of range: " + number_text(rule.low, NumberStyle::six_digits) + " to " +
            number_text(rule.high, NumberStyle::six_digits) + range_unit(column, unit);
    return std::nullopt;
  }
  return v;
}

// The row's inputs, or why it has none.
std::optional<std::string> TableReader::read_row(RowInputs& row) {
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

  std::string error;
  const auto read = [&](const NumberColumn& column, double& v) {
    if (!error.empty()) return;
    if (const std::optional<double> got = read_number(column, row.unit, error)) v = *got;
  };
  read(freq_number, row.freq);
  if (row.mode != Mode::effective) read(effective_number, row.eff_fld);
  read(sigma_number, row.sigma);
  read(epsilon_number, row.epsilon);
  if (row.mode != Mode::distance) read(distance_number, row.dist);
  if (row.mode != Mode::field) read(field_number, row.field);
  if (!error.empty()) return error;
  return std::nullopt;
}

bool TableReader::next_row(std::string& line, NumberStyle style, bool& failed, std::string& message) {
  if (!reader_.next(record_)) return false;
  // A record that could not be read whole is not echoed.
  RecordInputs inputs;
  if (record_.problem.empty())
    for (std::size_t i = 0; i < input_column_count; ++i) inputs[i] = field(static_cast<Column>(i));
  RowInputs row{};
  std::optional<std::string> error;
  if (!record_.problem.empty()) {
    error = record_.problem;
  } else if (record_.fields.size() != width_) {
    error = std::to_string(record_.fields.size()) + " fields where the header has " + std::to_string(width_);
  } else {
    error = read_row(row);
  }
  const SolvedRow solved = error                        ? failed_row(*error)
                           : row.mode == Mode::distance ? solve_distance_row(row, flat_earth, paths_)
                                                        : solve_row(row, flat_earth, paths_);
  append_record(line, inputs, mode_of(field(Column::mode)), solved, style);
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
    if (const std::string problem = table.read_header(); !problem.empty()) {
      errors.write(shown + ":" + std::to_string(table.line()) + ": " + problem + "\n");
      status = batch_usage_error;
      continue;
    }
    if (!header_written) {
      block += record_header(false);
      block += options.line_end;
      header_written = true;
    }
    std::string line, message;
    bool failed = false;
    while (table.next_row(line, options.style, failed, message)) {
      if (failed) {
        errors.write(message + "\n");
        status = std::max(status, batch_row_failed);
      }
      (block += line) += options.line_end;
      line.clear();
      if (block.size() >= output_block && !flush()) return {status, true};
    }
  }
  if (!block.empty() && !flush()) return {status, true};
  return {status, false};
}

}  // namespace dunax
