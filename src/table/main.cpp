// DUNAX: the flat-earth ground-wave field strength of MF waves, on the
// terminal it is started from.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/terminal.h"
#include "propagation/attenuation.h"
#include "table/main-loop.h"

int main() {
  std::string why_not;
  auto terminal = dunax::Terminal::open(why_not);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", why_not.c_str());
    return 1;
  }
  dunax::RunResult result{};
  {
    dunax::Console console(*terminal);
    result = dunax::run_dunax(dunax::flat_earth);
  }
  terminal.reset();  // the terminal is given back before the program ends
  if (result.reason == dunax::EndReason::keyboard_break) dunax::die_of_keyboard_break();
  return result.status;
}
