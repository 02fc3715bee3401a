// The numbers a row's plot writes out, formatted as the table prints them.
#pragma once

#include "console/row-plot.h"

namespace dunax {

// What the plot writes of the smooth earth beside its curves, from the row's
// own results as its record has them; NaN where the smooth earth gives none.
struct SmoothEarthAnswers {
  double effective_field;  // the effective field the smooth earth needs for the row's field
  double excess_db;        // the flat-earth field over the smooth-earth one at the row's distance
};

// The texts of a row's plot, its values and curves filled in.
RowPlot::Texts row_plot_texts(const RowPlot& plot, const SmoothEarthAnswers& smooth);

}  // namespace dunax
