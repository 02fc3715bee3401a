// DUNAX in a web browser: the table on the page, each row's curves plotted
// beside it.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/devices/platform-device.h"
#include "main/row-keeper.h"
#include "propagation/attenuation.h"
#include "table/main-loop.h"
#include "table/row-plotter.h"

int main() {
  std::string why_not;
  auto device = dunax::open_platform_device(why_not);
  if (!device) {
    std::fputs((why_not + '\n').c_str(), stderr);
    return 1;
  }
  dunax::RowPlotter plotter(dunax::flat_earth);
  dunax::RowKeeper keeper(dunax::flat_earth);
  dunax::RowListener* const listeners[] = {&plotter, &keeper};
  dunax::Console console(*device);
  return dunax::run_dunax(dunax::flat_earth, listeners).status;
}
