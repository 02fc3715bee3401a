// Whoever wants each row the moment the screen shows its result: the page's
// plot, the log, the page's saved table.
#pragma once

#include <string_view>

#include "row/row.h"

namespace dunax {

// A row as the screen has just shown it.
struct ShownRow {
  int pass;                // 1 for the program's first table, one more for each start again
  int number;              // the row's number in its table, 1 to 15
  std::string_view label;  // the table's label as typed, without the blanks after it
  const ComputedRow& row;
};

class RowListener {
 public:
  virtual ~RowListener() = default;
  virtual void row_shown(const ShownRow& shown) = 0;
};

}  // namespace dunax
