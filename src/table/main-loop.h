// The program: pass after pass of title, prompts, label, header and table,
// until Q at the mode prompt.
#pragma once

#include "console/program-end.h"
#include "table/analysis-row.h"

namespace dunax {

struct RunResult {
  EndReason reason;
  int status;  // the exit status
};

// Runs DUNAX on the live Console until the program ends; `curves` draws the
// curves of each computed row for a device that shows them.
RunResult run_dunax(AttenuationFn attenuation, RowCurvesFn curves = nullptr);

}  // namespace dunax
