// The program: pass after pass of title, prompts, label, header and table,
// until Q at the mode prompt.
#pragma once

#include <span>

#include "console/program-end.h"
#include "row/row-listener.h"

namespace dunax {

struct RunResult {
  EndReason reason;
  int status;  // the exit status
};

// Runs DUNAX on the live Console until the program ends; each listener hears
// of every row the moment the screen shows it.
RunResult run_dunax(AttenuationFn attenuation, std::span<RowListener* const> listeners = {});

}  // namespace dunax
