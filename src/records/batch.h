// The batch: a table of rows as CSV in, the same rows with their results as
// CSV out, for scripts. Each row gives two of the field, the effective field
// and the distance, and gets the third.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "records/bytes.h"
#include "records/csv.h"
#include "records/row-record.h"

namespace dunax {

// Opens an input by the name it was given ("-" is standard input), or says
// why it cannot.
using SourceOpener = std::function<std::unique_ptr<ByteSource>(const std::string& name, std::string& why_not)>;

struct BatchOptions {
  NumberStyle style = NumberStyle::six_digits;
  std::string_view line_end = "\n";
  bool integral = false;  // rows over several grounds also by the integral equation
};

inline constexpr int batch_row_failed = 1;   // some row has no result
inline constexpr int batch_usage_error = 2;  // an input could not be read as a table

struct BatchOutcome {
  int status;          // 0, batch_row_failed or batch_usage_error
  bool output_failed;  // the output would take no more: the batch stopped there
};

// Reads the tables of `names` in turn and writes their rows under one
// header; each failed row and each unreadable input gets one line on
// `errors`, "NAME:LINE: message".
BatchOutcome run_batch(std::span<const std::string> names, const BatchOptions& options, const SourceOpener& open,
                       ByteSink& out, ByteSink& errors);

}  // namespace dunax
