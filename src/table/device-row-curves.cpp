// The build's device draws each computed row's curves beside the screen.
#include "table/row-curves.h"

namespace dunax {

const RowCurvesFn device_row_curves = row_curves;

}  // namespace dunax
