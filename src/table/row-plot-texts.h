// The numbers a row's plot writes out, formatted as the table prints them.
#pragma once

#include "console/row-plot.h"

namespace dunax {

// The texts of a row's plot, its values and curves filled in.
RowPlot::Texts row_plot_texts(const RowPlot& plot);

}  // namespace dunax
