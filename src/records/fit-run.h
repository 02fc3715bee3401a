// The fit of a measured radial as a command: the radial read as CSV, fitted,
// and written back as one CSV, its summary in comment lines "# KEY: VALUE"
// before the header and one row per point.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/batch.h"
#include "records/radial-table.h"

namespace dunax {

struct FitCommand {
  Earth earth = Earth::flat;
  std::optional<std::string> from, to;  // the fitted distances, as typed
  RadialOptions constants;
  NumberStyle style = NumberStyle::six_digits;
  std::string_view line_end = "\n";
  bool plot = false;  // the outcome carries the plot
};

struct FitOutcome {
  int status;          // 0, batch_row_failed (a row or the fit failed) or batch_usage_error
  bool output_failed;  // the output would take no more
  std::string svg;     // the plot, when asked for and the radial was fitted
};

FitOutcome run_fit(std::span<const std::string> names, const FitCommand& command, const SourceOpener& open,
                   ByteSink& out, ByteSink& errors);

}  // namespace dunax
