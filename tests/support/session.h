// A whole DUNAX run, headless: keys from a script, the screen read back as
// the user would see it when the script ran out.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/devices/scripted/scripted-device.h"
#include "propagation/attenuation.h"
#include "support/screens.h"
#include "table/main-loop.h"
#include "table/row-plotter.h"

namespace dunax::testing {

struct Session {
  ScriptedDevice device;
  Screen screen;  // the screen as the run left it
  RunResult result{};
  std::vector<RowListener*> listeners;  // beside the plot's

  // Runs the program until Q, a keyboard break or the end of the script.
  RunResult run(AttenuationFn attenuation = flat_earth) {
    Console console(device);
    RowPlotter plotter(attenuation);
    std::vector<RowListener*> all{&plotter};
    all.insert(all.end(), listeners.begin(), listeners.end());
    result = run_dunax(attenuation, all);
    screen = console.screen();
    return result;
  }

  std::string row(int r) const { return screen.row_text(r); }
  // Columns from..to of a row, both inclusive.
  std::string cells(int r, int from, int to) const { return row(r).substr(from - 1, to - from + 1); }
};

}  // namespace dunax::testing
