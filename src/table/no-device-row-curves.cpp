// The build's device shows the specified screen alone: no row's curves.
#include "table/row-curves.h"

namespace dunax {

const RowCurvesFn device_row_curves = nullptr;

}  // namespace dunax
