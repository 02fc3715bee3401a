#include "row/row.h"

#include <cmath>

#include "numbers/number-format.h"
#include "propagation/smooth-earth.h"

namespace dunax {
namespace {

// The distance range is 0.1 to 1000 miles in either unit. In kilometres the
// bounds are those miles at 1.60934 km each (message 5 rounds them to ".16km"
// and "1609km"), written out so that a typed bound equals its bound, which
// 0.1 * 1.60934 in doubles does not. The path itself is measured in statute
// miles of 1.609344 km (kdist).
constexpr double dist_km_low = 0.160934;
constexpr double dist_km_high = 1609.34;

constexpr char dist_format[] = "|%9.3f |";
constexpr char field_format[] = "| %10.4f |  ";

constexpr CellRule dist_miles_cell{0.1, 1000.0, dist_format};
constexpr CellRule dist_km_cell{dist_km_low, dist_km_high, dist_format};

// The field strength prints as its cell prints it typed; the effective
// field stops at its right bar, one column short of its input form.
constexpr ResultCell field_result{field_format, "| %10s |  ", 10};
constexpr ResultCell effective_result{"|%8.2f |", "|%8s |", 8};

std::optional<double> solved(Mode mode, std::optional<double> a, const RowInputs& row) {
  if (!a) return std::nullopt;
  return mode == Mode::field ? field_from_effective(*a, row.eff_fld, row.dist)
                             : effective_from_field(*a, row.field, row.dist);
}

}  // namespace

constinit const CellRule freq_cell{0.5, 2.0, "| %6.3f  | ", true};
constinit const CellRule eff_fld_cell{0.1, 5000.0, "|%8.2f | "};
constinit const CellRule sigma_cell{0.1, 5000.0, "| %7.2f | "};
constinit const CellRule epsilon_cell{1.0, 100.0, "| %7.2f | "};
constinit const CellRule field_cell{0.00001, 50000.0, field_format};

const CellRule& dist_cell(Unit unit) { return unit == Unit::kilometres ? dist_km_cell : dist_miles_cell; }

const ResultCell& result_cell(Mode mode) { return mode == Mode::field ? field_result : effective_result; }

std::string cell_text(const CellRule& cell, double v) { return between_bars(formatted(cell.format, v)); }

CellCheck check_cell(const CellRule& cell, double v) {
  if (!(v > 0.0)) return CellCheck::restart;
  if (cell.shows_version && v == version_frequency) return CellCheck::version;
  if (v < cell.low || v > cell.high) return CellCheck::out_of_range;
  return CellCheck::accepted;
}

DistanceRange distance_range(Unit unit) { return {dist_cell(unit).low, dist_cell(unit).high}; }

bool lies_beyond_flat_earth(double freq, double dist, Unit unit) {
  return beyond_flat_earth(dist, flat_earth_distance(freq, kdist(unit)));
}

RowResult compute_row(const RowInputs& row, AttenuationFn attenuation, const SmoothEarthPath* smooth) {
  RowResult r{};
  r.flat_earth_distance = flat_earth_distance(row.freq, kdist(row.unit));
  r.beyond = beyond_flat_earth(row.dist, r.flat_earth_distance);
  r.path = path_parameters(row.freq, row.sigma, row.epsilon, row.dist, kdist(row.unit));
  r.attenuation = attenuation(r.path.p, r.path.b);
  r.value = solved(row.mode, r.attenuation, row);
  if (smooth) {
    r.smooth_attenuation = smooth->attenuation(row.dist, kdist(row.unit));
    r.smooth_value = solved(row.mode, r.smooth_attenuation, row);
  }
  return r;
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

std::optional<double> smooth_earth_excess_db(const RowResult& result) {
  if (!(*result.smooth_attenuation > 0)) return std::nullopt;
  return decibels(*result.attenuation / *result.smooth_attenuation);
}

std::optional<double> smooth_earth_effective_field(const ComputedRow& row) {
  const RowInputs& in = row.inputs;
  const double field = in.mode == Mode::field ? *row.result.value : in.field;
  return effective_from_field(*row.result.smooth_attenuation, field, in.dist);
}

std::optional<double> flat_earth_field(const RowInputs& row, double dist, AttenuationFn attenuation) {
  RowInputs at = row;
  at.mode = Mode::field;
  at.dist = dist;
  return compute_row(at, attenuation).value;
}

std::optional<double> smooth_earth_field(const RowInputs& row, double dist, const SmoothEarthPath& smooth) {
  return field_from_effective(smooth.attenuation(dist, kdist(row.unit)), row.eff_fld, dist);
}

}  // namespace dunax
