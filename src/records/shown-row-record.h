// The record of a row the screen has shown, as the log and the page's saved
// table keep it: the log's own columns (the run, the table's pass, the row's number),
// then the batch's, so that the batch given the record shows the same
// numbers and the same screen digits.
#pragma once

#include <string>

#include "records/smooth-path-cache.h"
#include "row/row-listener.h"

namespace dunax {

// The record's CSV line, without its line end. The typed values are written
// as the shortest decimals that read back to them, the results to 6
// significant digits.
std::string shown_row_line(const ShownRow& shown, AttenuationFn attenuation, SmoothPathCache& paths);

// The header line of such records, without its line end.
std::string shown_row_header();

// This run of the program, as its records' first column names it.
const std::string& run_id();

}  // namespace dunax
