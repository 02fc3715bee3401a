// The numbers a row's plot writes out, formatted as the table prints them.
#pragma once

#include "console/row-plot.h"

namespace dunax {

// The texts of a plot whose values and curves are filled in.
RowPlot::Texts row_plot_texts(const RowPlot& plot);

}  // namespace dunax
