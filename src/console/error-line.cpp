#include "console/error-line.h"

#include <chrono>

#include "console/console.h"
#include "console/cursor-visibility.h"

namespace dunax {

const char err_msg[message_count][message_slot] = {
    "DUNAX  last update: 9/10/91",
    "ENTER the FREQuency -- .5 mHz and 2.0 mHz.",
    "ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km).",
    "ENTER the ground CONDUCTIVITY -- 0.1 to 5000 mmho/ms.",
    "ENTER the DIELECTRIC CONSTANT -- 1.0 to 100.0.",
    "ENTER the DISTANCE -- from .1mi/.16km to 1000mi/1609km.",
    "ENTER the FIELD STRENGTH to find EFFECTIVE RADIATED FIELD.",
    "  CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!! ",
    "  THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE  ",
};

void bloop() { beep(); }

void wait(int tx) {
  if (tx <= 0) return;
  // 24 microseconds a step: long enough to read one line at wait(250).
  const long long steps = static_cast<long long>(tx) * tx;
  pause_for(std::chrono::milliseconds(steps * 24 / 1000));
}

void data_err(int er, int line_no) {
  unsigned char scrn_buff[2 * 80];
  window(1, line_no, 80, line_no);
  gettext(1, line_no, 80, line_no, scrn_buff);
  bloop();
  curoff();
  clrscr();
  print("* DATA ERROR: %s *", err_msg[er]);
  wait(250);
  curon();
  puttext(1, line_no, 80, line_no, scrn_buff);
  window(1, 1, 80, 25);
}

}  // namespace dunax
