/*
 * Reads one measured radial from one or more CSV tables into a single RadialTable. Options are
 * taken first, then each table's header is matched to the first table's and its rows are checked
 * cell by cell, and finish() settles the constants. Units, frequency, ground constants and
 * effective field must be the same over the whole radial, so they are held across tables. A bad
 * cell fails its row alone, whereas a bad option or header, or constants that disagree, make the
 * whole radial unusable.
 */
#include "records/radial-table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numbers/whole-number.h"
#include "records/cell-number.h"
#include "records/csv.h"
#include "records/printable.h"
#include "row/row.h"

namespace dunax {
namespace {

// The order must match radial_column_names: at() turns a column into an index there and into the
// reader's arrays, and read_header finds a column by its name's index.
enum class RadialColumn { distance, field, label, weight, units, freq, epsilon, sigma, effective };
constexpr std::size_t radial_column_count = 9;
constexpr std::array<std::string_view, radial_column_count> radial_column_names = {
    "distance", "field", "label", "weight", "units", "freq", "epsilon", "sigma", "effective"};

constexpr std::size_t at(RadialColumn c) { return static_cast<std::size_t>(c); }
std::string name_of(RadialColumn c) { return std::string(radial_column_names[at(c)]); }

// The constants after the units, with their cells and the unit of their ranges.
struct NumericConstant {
  RadialColumn column;
  const CellRule& rule;
  const char* unit_metric;
  const char* unit_english;
};
// The constructor pairs these by index with its list of option texts, so both must keep the same
// order.
const NumericConstant numeric_constants[] = {
    {RadialColumn::freq, freq_cell, "MHz", "MHz"},
    {RadialColumn::epsilon, epsilon_cell, "", ""},
    {RadialColumn::sigma, sigma_cell, "mmho/m", "mmho/m"},
    {RadialColumn::effective, eff_fld_cell, "mV/m at 1 km", "mV/m at 1 mi"},
};

// Case and surrounding blanks do not matter; any text but k or m gives none.
std::optional<Unit> unit_of(std::string_view text) {
  const std::string u = lower_trimmed(text);
  if (u == "k") return Unit::kilometres;
  if (u == "m") return Unit::miles;
  return std::nullopt;
}

// A value the whole radial shares, and where it was first given.
struct Agreed {
  // Units are held here as numbers too: 1.0 for miles, 0.0 for kilometres.
  std::optional<double> value;
  std::string where;
};

// Starts from a fresh table, so rows read before the error are not handed on.
RadialTable unusable_radial() {
  RadialTable table;
  table.status = batch_usage_error;
  return table;
}

// Used in order: construct, read_table for each input, then finish once, as that moves the table
// out. After each step the caller checks unusable() before it reads more.
class RadialReader {
 public:
  RadialReader(const RadialOptions& options, ByteSink& errors);
  void read_table(const std::string& shown, ByteSource& source);
  RadialTable finish();
  bool unusable() const { return table_.status == batch_usage_error; }

 private:
  void usage(const std::string& why);
  void row_failed(const std::string& where, const std::string& why);
  bool read_header(const std::string& shown, CsvReader& reader, CsvRecord& record);
  void read_row(const std::string& where, const CsvRecord& record);
  // Reads the row's value of a shared constant; false with `error` set when
  // the row cannot be used, and the status set when it disagrees.
  bool agree(RadialColumn c, double v, const std::string& where, std::string& error);
  std::string_view cell(const CsvRecord& record, RadialColumn c) const {
    const int i = places_[at(c)];
    return i < 0 ? std::string_view{} : std::string_view(record.fields[static_cast<std::size_t>(i)]);
  }

  ByteSink& errors_;
  RadialTable table_;
  // Filled by an option or by the first row that gives the constant; later rows are compared with
  // it.
  std::array<Agreed, radial_column_count> agreed_{};
  std::array<bool, radial_column_count> from_option_{};
  // Index of each known column in the table being read, or -1 when that table lacks it.
  std::array<int, radial_column_count> places_{};
  std::vector<std::string> first_names_;  // the first header's names, lower case
  std::vector<int> output_place_;         // where each of the first header's columns stands now
};

// Units come first because the unit shown with the effective field's range depends on them. The
// first bad option ends the checks and leaves the reader unusable.
RadialReader::RadialReader(const RadialOptions& options, ByteSink& errors) : errors_(errors) {
  if (options.units) {
    const std::optional<Unit> unit = unit_of(*options.units);
    if (!unit) {
      usage("dunax: --units " + printable_quoted(*options.units) + " is not K or M");
      return;
    }
    agreed_[at(RadialColumn::units)] = {unit == Unit::miles ? 1.0 : 0.0, "--units"};
    from_option_[at(RadialColumn::units)] = true;
  }
  const bool miles = options.units && unit_of(*options.units) == Unit::miles;
  const std::optional<std::string>* texts[] = {&options.freq, &options.epsilon, &options.sigma, &options.effective};
  for (std::size_t k = 0; k < std::size(numeric_constants); ++k) {
    if (!*texts[k]) continue;
    const NumericConstant& c = numeric_constants[k];
    std::string error;
    const std::optional<double> v =
        read_cell_number("--" + name_of(c.column), **texts[k], c.rule, miles ? c.unit_english : c.unit_metric, error);
    if (!v) {
      usage("dunax: " + error);
      return;
    }
    agreed_[at(c.column)] = {*v, "--" + name_of(c.column)};
    from_option_[at(c.column)] = true;
  }
}

void RadialReader::usage(const std::string& why) {
  errors_.write(why + "\n");
  table_.status = batch_usage_error;
}

// Failed rows do not stop the reading; taking the larger status means a failure is not lost when
// later rows succeed.
void RadialReader::row_failed(const std::string& where, const std::string& why) {
  errors_.write(where + ": " + why + "\n");
  table_.status = std::max(table_.status, batch_row_failed);
}

// Sets places_ for looking cells up and output_place_ for rearranging them. On false the error is
// already written and the radial is unusable.
bool RadialReader::read_header(const std::string& shown, CsvReader& reader, CsvRecord& record) {
  const auto unusable_table = [&](long line, const std::string& why) {
    usage(shown + ":" + std::to_string(line) + ": " + why);
    return false;
  };
  if (!reader.next(record)) return unusable_table(1, "no header");
  if (!record.problem.empty()) return unusable_table(record.line, record.problem);
  // Each table may order its columns differently, so nothing of the last table's places may
  // remain.
  places_.fill(-1);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    const std::string name = lower_trimmed(record.fields[i]);
    if (std::find(names.begin(), names.end(), name) != names.end())
      return unusable_table(record.line, "the column " + name + " is repeated");
    names.push_back(name);
    const auto known = std::find(radial_column_names.begin(), radial_column_names.end(), name);
    if (known == radial_column_names.end())
      return unusable_table(record.line, "unknown column " + printable_quoted(record.fields[i]));
    const auto c = static_cast<std::size_t>(known - radial_column_names.begin());
    // An option and a column for the same constant are refused even if their values would agree.
    if (from_option_[c])
      return unusable_table(record.line, "the column " + name + " and the option --" + name + " both give it");
    places_[c] = static_cast<int>(i);
  }
  for (const RadialColumn c : {RadialColumn::distance, RadialColumn::field})
    if (places_[at(c)] < 0) return unusable_table(record.line, "no column " + name_of(c));
  // Distance and field are known to be present here, so first_names_ is empty only for the first
  // table. The header keeps the spelling of the file, while names are compared in lower case.
  if (first_names_.empty()) {
    first_names_ = names;
    table_.header = record.fields;
  }
  // Names are unique by now, so equal sorted lists mean the same columns in whatever order.
  std::vector<std::string> sorted = names, first_sorted = first_names_;
  std::sort(sorted.begin(), sorted.end());
  std::sort(first_sorted.begin(), first_sorted.end());
  if (sorted != first_sorted) return unusable_table(record.line, "its columns are not those of the first table");
  // With a first header distance,field,freq and this one freq,distance,field, the places become 1,
  // 2, 0.
  output_place_.clear();
  for (const std::string& name : first_names_)
    output_place_.push_back(static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()));
  return true;
}

bool RadialReader::agree(RadialColumn c, double v, const std::string& where, std::string& error) {
  Agreed& a = agreed_[at(c)];
  if (!a.value) {
    a = {v, where};
    return true;
  }
  // Numbers are compared exactly, with no tolerance.
  if (*a.value == v) return true;
  const auto text = [&](double x) {
    return c == RadialColumn::units ? std::string(x == 0.0 ? "K" : "M") : number_text(x, NumberStyle::six_digits);
  };
  // For example "mixed units on one radial: M here, K at a.csv:2". The caller passes it to
  // usage(), which ends the reading.
  error = "mixed " + name_of(c) + " on one radial: " + text(v) + " here, " + text(*a.value) + " at " + a.where;
  return false;
}

// Cells are checked in order of dependence: units, the constants, then distance, field and weight.
// fail() keeps the row without a point and lets reading go on; usage() ends the whole radial.
void RadialReader::read_row(const std::string& where, const CsvRecord& record) {
  RadialRow row;
  if (record.problem.empty() && record.fields.size() == first_names_.size())
    for (const int i : output_place_) row.fields.push_back(record.fields[static_cast<std::size_t>(i)]);
  else
    row.fields.assign(first_names_.size(), "");
  // Moves the row away, so each call must be followed by a return. By now its fields stand in the
  // first header's order, or are blanks of the same number if the record was malformed.
  const auto fail = [&](const std::string& why) {
    row_failed(where, why);
    table_.rows.push_back(std::move(row));
  };
  if (!record.problem.empty()) return fail(record.problem);
  if (record.fields.size() != first_names_.size())
    return fail(std::to_string(record.fields.size()) + " fields where the header has " +
                std::to_string(first_names_.size()));
  std::string error;
  if (places_[at(RadialColumn::units)] >= 0) {
    const std::optional<Unit> unit = unit_of(cell(record, RadialColumn::units));
    if (!unit) return fail("units " + printable_quoted(cell(record, RadialColumn::units)) + " is not K or M");
    if (!agree(RadialColumn::units, unit == Unit::miles ? 1.0 : 0.0, where, error)) return usage(where + ": " + error);
  }
  const Agreed& units = agreed_[at(RadialColumn::units)];
  // Without units the distance cannot be judged or the radial's unit be known, so this is no
  // matter of one row.
  if (!units.value) return usage(where + ": no units: a column units or --units K|M");
  const Unit unit = *units.value == 1.0 ? Unit::miles : Unit::kilometres;
  const bool miles = unit == Unit::miles;
  for (const NumericConstant& c : numeric_constants) {
    if (places_[at(c.column)] < 0) continue;
    const std::optional<double> v = read_cell_number(name_of(c.column), cell(record, c.column), c.rule,
                                                     miles ? c.unit_english : c.unit_metric, error);
    if (!v) return fail(error);
    // The value is agreed before distance and field are read, so a row that fails further down may
    // still have set the constant for the radial.
    if (!agree(c.column, *v, where, error)) return usage(where + ": " + error);
  }
  const std::optional<double> dist =
      read_cell_number("distance", cell(record, RadialColumn::distance), dist_cell(unit), miles ? "mi" : "km", error);
  if (!dist) return fail(error);
  const std::string_view field_text = cell(record, RadialColumn::field);
  // A number at or below zero gets its own message; text that is no number passes on to
  // read_cell_number, which reports it.
  if (const std::optional<double> f = read_whole_number(field_text); f && !(*f > 0.0))
    return fail("field " + number_text(*f, NumberStyle::six_digits) + " is not above 0 mV/m: a measured field is");
  const std::optional<double> field = read_cell_number("field", field_text, field_cell, "mV/m", error);
  if (!field) return fail(error);
  double weight = 1.0;
  if (places_[at(RadialColumn::weight)] >= 0) {
    const std::string_view text = cell(record, RadialColumn::weight);
    const std::optional<double> w = read_whole_number(text);
    // Written as !(w > 0) so that NaN is refused too; infinity passes that test and needs
    // isfinite.
    if (!w || !(*w > 0.0) || !std::isfinite(*w)) return fail("weight " + printable_quoted(text) + " is not above 0");
    weight = *w;
  }
  // Set only after all the cells have passed, so a row with a point is fit to use.
  row.point = MeasuredPoint{*dist, *field, weight};
  table_.rows.push_back(std::move(row));
}

// Places are set anew for each table, but the agreed constants and the rows carry over from one to
// the next.
void RadialReader::read_table(const std::string& shown, ByteSource& source) {
  CsvReader reader(source);
  CsvRecord record;
  if (!read_header(shown, reader, record)) return;
  while (!unusable() && reader.next(record)) read_row(shown + ":" + std::to_string(record.line), record);
}

// Checks what can be known only after the last row. Each check is skipped once the radial is
// unusable, so one error does not bring a trail of others.
RadialTable RadialReader::finish() {
  const auto missing = [&](RadialColumn c, const char* how) {
    if (!unusable() && !agreed_[at(c)].value) usage("dunax: no " + name_of(c) + ": " + how);
  };
  missing(RadialColumn::units, "a column units or --units K|M");
  missing(RadialColumn::freq, "a column freq or --freq MHz");
  if (!unusable() && agreed_[at(RadialColumn::sigma)].value && agreed_[at(RadialColumn::effective)].value)
    usage("dunax: sigma and effective are both fixed: a fit needs one of them free");
  if (unusable()) return unusable_radial();
  // The checks above make sure that units and freq have values here. Epsilon falls back to its
  // default, while sigma and effective may stay empty, which leaves them for the fit. A status set
  // by failed rows goes out with the table.
  table_.unit = *agreed_[at(RadialColumn::units)].value == 1.0 ? Unit::miles : Unit::kilometres;
  table_.freq = *agreed_[at(RadialColumn::freq)].value;
  table_.epsilon = agreed_[at(RadialColumn::epsilon)].value.value_or(default_epsilon);
  table_.sigma = agreed_[at(RadialColumn::sigma)].value;
  table_.effective = agreed_[at(RadialColumn::effective)].value;
  return std::move(table_);
}

}  // namespace

// With no names it reads standard input, as for "-". An input that cannot be opened makes the
// whole radial unusable, even if earlier ones were read.
RadialTable read_radial(std::span<const std::string> names, const RadialOptions& options, const SourceOpener& open,
                        ByteSink& errors) {
  static const std::string standard_input = "-";
  // The span only points at standard_input, which must therefore outlive the loop.
  const std::span<const std::string> inputs = names.empty() ? std::span(&standard_input, 1) : names;
  RadialReader reader(options, errors);
  for (const std::string& name : inputs) {
    // Stops before opening another input, whether an option or an earlier table was at fault;
    // finish() then gives the unusable radial.
    if (reader.unusable()) break;
    std::string why_not;
    const std::unique_ptr<ByteSource> source = open(name, why_not);
    if (!source) {
      errors.write("dunax: " + printable_quoted(name) + ": " + why_not + "\n");
      return unusable_radial();
    }
    reader.read_table(name == "-" ? "(standard input)" : printable(name), *source);
  }
  return reader.finish();
}

}  // namespace dunax
