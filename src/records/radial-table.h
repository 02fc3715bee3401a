// A measured radial as CSV, read by the batch's reader and rules: per row a
// distance and a field (mV/m), and optionally a label and a weight; the
// radial's constants (units, freq, epsilon, and a fixed sigma or effective)
// as columns filled on every row or as the command's options.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fit/radial.h"
#include "records/batch.h"
#include "row/calculation.h"

namespace dunax {

// The constants as typed on the command line, read by their cells' rules.
struct RadialOptions {
  std::optional<std::string> units, freq, epsilon, sigma, effective;
};

// The dielectric constant of a radial that gives none: the usual land value,
// the FCC curves' own.
inline constexpr double default_epsilon = 15.0;

struct RadialRow {
  std::vector<std::string> fields;     // as read, in the order of the first table's header
  std::optional<MeasuredPoint> point;  // none when the row cannot be used
};

struct RadialTable {
  int status = 0;                   // 0, batch_row_failed or batch_usage_error
  std::vector<std::string> header;  // the first table's columns, as its header names them
  std::vector<RadialRow> rows;
  Unit unit = Unit::kilometres;
  double freq = 0, epsilon = default_epsilon;
  std::optional<double> sigma, effective;  // held fixed
};

// Reads the tables of `names` in turn as one radial. Each row that cannot be
// used gets a line "NAME:LINE: message" on `errors` and the status
// batch_row_failed; a table that cannot be read, or constants that are
// missing, mixed or given twice, get one and batch_usage_error, and then the
// table holds no more than the status.
RadialTable read_radial(std::span<const std::string> names, const RadialOptions& options, const SourceOpener& open,
                        ByteSink& errors);

}  // namespace dunax
