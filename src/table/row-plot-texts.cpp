#include "table/row-plot-texts.h"

#include <string>

#include "numbers/number-format.h"
#include "row/row.h"

namespace dunax {
namespace {

// The fields and the effective fields print as the table's results do, in
// exponent form where they are too wide for their cell; the other values
// as their input cells print them, every one within its cell.
std::string field_cell_text(double v) { return result_text(result_cell(Mode::field), v); }
std::string effective_cell_text(double v) { return result_text(result_cell(Mode::effective), v); }

// A field the table does not show: as a field cell prints it, or with four
// significant digits where the cell's four decimals would show too few.
std::string field_text(double v) { return v >= 0.001 ? field_cell_text(v) : formatted("%.3e", v); }

}  // namespace

RowPlot::Texts row_plot_texts(const RowPlot& plot, const SmoothEarthAnswers& smooth) {
  RowPlot::Texts texts;
  const CellRule& distance = dist_cell(Unit::miles);  // the same format in either unit
  texts.freq = cell_text(freq_cell, plot.freq);
  texts.effective_field = effective_cell_text(plot.effective_field);
  texts.sigma = cell_text(sigma_cell, plot.sigma);
  texts.epsilon = cell_text(epsilon_cell, plot.epsilon);
  texts.distance = cell_text(distance, plot.distance);
  texts.field = field_cell_text(plot.field);
  texts.flat_earth_distance = cell_text(distance, plot.flat_earth_distance);

  // The smooth earth's field for the row's effective field falls short of the
  // flat earth's by the excess; for the row's field it needs as much more.
  texts.smooth_earth_field = field_text(plot.smooth_earth_field[plot.row_sample]);
  texts.smooth_effective_field = effective_cell_text(smooth.effective_field);
  texts.excess = formatted("%+.1f", smooth.excess_db);
  return texts;
}

}  // namespace dunax
