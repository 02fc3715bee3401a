/*
 * Formats a shown row and its header only when table rows are wanted.
 */
#include "main/row-keeper.h"

#include "console/console.h"
#include "records/shown-row-record.h"

namespace dunax {

void RowKeeper::row_shown(const ShownRow& shown) {
  if (wants_table_rows()) keep_table_row(shown_row_header(), shown_row_line(shown, attenuation_, paths_));
}

}  // namespace dunax
