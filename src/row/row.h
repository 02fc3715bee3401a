// One row of the table as values: what each cell accepts and how it prints,
// and what the row computes from its inputs. The screen's analysis row, the
// page's plot, the batch and the log all work a row through this model.
#pragma once

#include <optional>
#include <string>

#include "propagation/path.h"
#include "row/calculation.h"
#include "row/result-cell.h"

namespace dunax {

class SmoothEarthPath;

// The attenuation |F(p·e^{ib})|, or no result. A parameter so that a test
// can stand in for the calculation.
using AttenuationFn = std::optional<double> (*)(double p, double b);

// What a cell accepts (both bounds inclusive) and how an accepted value
// prints from the cell's left bar.
struct CellRule {
  double low;
  double high;
  const char* format;
  bool shows_version = false;  // 61379 here shows the version line instead
};

// The cells of the row, one rule each; the distance's bounds depend on the unit.
extern const CellRule freq_cell;
extern const CellRule eff_fld_cell;  // typed in mode G
extern const CellRule sigma_cell;
extern const CellRule epsilon_cell;
extern const CellRule field_cell;  // typed in mode E
const CellRule& dist_cell(Unit unit);

// The cell of the row's result: the field (mode G) or the effective field (mode E).
const ResultCell& result_cell(Mode mode);

// An accepted value as its cell prints it, without bars and blanks.
std::string cell_text(const CellRule& cell, double v);

inline constexpr double version_frequency = 61379;

// How a typed value fares in its cell.
enum class CellCheck {
  accepted,
  restart,       // not greater than zero: the table is given up
  version,       // 61379 in the frequency cell: the version line
  out_of_range,  // the cell's message, and the value is asked for again
};
CellCheck check_cell(const CellRule& cell, double v);

// The distances a row takes, both ends included, in the row's unit.
struct DistanceRange {
  double shortest, longest;
};
DistanceRange distance_range(Unit unit);

// A row's given values; the one its mode finds (the field in mode G, the
// effective field in mode E, the distance in mode D) is not read.
struct RowInputs {
  Mode mode;
  Unit unit;
  double freq, eff_fld, sigma, epsilon, dist, field;
};

// Everything a row computes.
struct RowResult {
  double flat_earth_distance;  // in the row's unit
  bool beyond;                 // the row's distance lies beyond it: the row's "*"
  PathParameters path;
  std::optional<double> attenuation;  // none when its calculation failed
  // The field (mode G) or the effective field (mode E): none without an
  // attenuation.
  std::optional<double> value;
  // The attenuation |W| over the smooth earth at the row's distance and the
  // value it gives; only when a smooth-earth path was given.
  std::optional<double> smooth_attenuation;
  std::optional<double> smooth_value;
};

// A row as the program worked it.
struct ComputedRow {
  RowInputs inputs;
  RowResult result;
};

// The row's results over the flat earth, and over the smooth earth when
// `smooth` is the path of the row's frequency and ground. The row's mode is
// G or E.
RowResult compute_row(const RowInputs& row, AttenuationFn attenuation, const SmoothEarthPath* smooth = nullptr);

// A ratio of fields in dB.
double decibels(double ratio);

// The flat-earth field over the smooth-earth one at the row's distance, in
// dB: the ratio of the row's attenuations; none without a smooth-earth
// field. Needs the flat attenuation.
std::optional<double> smooth_earth_excess_db(const RowResult& result);

// The effective field the smooth earth needs for the row's field (typed in
// mode E, the result in mode G), none without a smooth-earth field: in mode
// E the row's smooth value. Needs the result and the smooth attenuation.
std::optional<double> smooth_earth_effective_field(const ComputedRow& row);

// Whether a distance of the row's unit lies beyond the flat-earth distance at freq.
bool lies_beyond_flat_earth(double freq, double dist, Unit unit);

// The flat-earth field at dist for the row's effective field: the row's own
// computation in mode G at that distance, so the same double as its result.
std::optional<double> flat_earth_field(const RowInputs& row, double dist, AttenuationFn attenuation);

// The smooth-earth field at dist for the row's effective field.
std::optional<double> smooth_earth_field(const RowInputs& row, double dist, const SmoothEarthPath& smooth);

}  // namespace dunax
