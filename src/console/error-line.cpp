#include "console/error-line.h"

#include <chrono>

#include "console/console.h"
#include "console/cursor-visibility.h"

namespace dunax {

void wait(int tx) {
  if (tx <= 0) return;
  // 24 microseconds a step: long enough to read one line at wait(250).
  const long long steps = static_cast<long long>(tx) * tx;
  pause_for(std::chrono::milliseconds(steps * 24 / 1000));
}

void data_err(const char* message, int line_no) {
  unsigned char scrn_buff[2 * 80];
  window(1, line_no, 80, line_no);
  gettext(1, line_no, 80, line_no, scrn_buff);
  beep();
  curoff();
  clrscr();
  print("* DATA ERROR: %s *", message);
  wait(250);
  curon();
  puttext(1, line_no, 80, line_no, scrn_buff);
  window(1, 1, 80, 25);
}

}  // namespace dunax
