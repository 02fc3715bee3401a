/*
 * Draws a shown row's curves, computing them only when wants_row_plot() asks for them.
 */
#include "table/row-plotter.h"

#include "console/console.h"
#include "table/row-curves.h"

namespace dunax {

void RowPlotter::row_shown(const ShownRow& shown) {
  if (wants_row_plot()) show_row_plot(row_curves(shown.row, attenuation_));
}

}  // namespace dunax
