#include "table/row-plot-texts.h"

#include <cmath>
#include <string>

#include "console/number-format.h"
#include "table/result-cell.h"

namespace dunax {
namespace {

// A number as its table cell prints it, bars and padding left out: the
// cell's decimals, and in exponent form when it is wider than the cell (the
// formats of the analysis row's cells, which a test holds these to).
struct CellNumber {
  int decimals;
  int width;
};

constexpr CellNumber freq_number{3, 6};
constexpr CellNumber effective_field_number{2, 8};
constexpr CellNumber ground_number{2, 7};  // the conductivity and the dielectric constant
constexpr CellNumber distance_number{3, 9};
constexpr CellNumber field_number{4, 10};

std::string cell_text(double v, CellNumber cell) {
  const std::string fixed = formatted("%.*f", cell.decimals, v);
  return static_cast<int>(fixed.size()) <= cell.width ? fixed : exponent_to_fit(v, cell.width);
}

// A field the table does not show: as a field cell prints it, or with four
// significant digits where the cell's four decimals would show too few.
std::string field_text(double v) { return v >= 0.001 ? cell_text(v, field_number) : formatted("%.3e", v); }

}  // namespace

RowPlot::Texts row_plot_texts(const RowPlot& plot) {
  RowPlot::Texts texts;
  texts.freq = cell_text(plot.freq, freq_number);
  texts.effective_field = cell_text(plot.effective_field, effective_field_number);
  texts.sigma = cell_text(plot.sigma, ground_number);
  texts.epsilon = cell_text(plot.epsilon, ground_number);
  texts.distance = cell_text(plot.distance, distance_number);
  texts.field = cell_text(plot.field, field_number);
  texts.flat_earth_distance = cell_text(plot.flat_earth_distance, distance_number);

  // The smooth earth's field for the row's effective field falls short of the
  // flat earth's by the excess; for the row's field it needs as much more.
  const double flat = plot.flat_earth_field[plot.row_sample];
  const double smooth = plot.smooth_earth_field[plot.row_sample];
  texts.smooth_earth_field = field_text(smooth);
  texts.smooth_effective_field = cell_text(plot.effective_field * plot.field / smooth, effective_field_number);
  // In natural logarithms, which the page's mathematics has of its own.
  texts.excess = formatted("%+.1f", 20 / std::log(10.0) * std::log(flat / smooth));
  return texts;
}

}  // namespace dunax
