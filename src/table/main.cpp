// DUNAX: the flat-earth ground-wave field strength of MF waves, in a
// terminal or a Windows console.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/devices/platform-device.h"
#include "propagation/attenuation.h"
#include "table/main-loop.h"

int main() {
  std::string why_not;
  auto device = dunax::open_platform_device(why_not);
  if (!device) {
    std::fputs((why_not + '\n').c_str(), stderr);
    return 1;
  }
  dunax::RunResult result{};
  {
    dunax::Console console(*device);
    result = dunax::run_dunax(dunax::flat_earth);
  }
  device.reset();  // the device is given back before the program ends
  if (result.reason == dunax::EndReason::keyboard_break) dunax::die_of_keyboard_break();
  return result.status;
}
