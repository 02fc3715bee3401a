// A program that never answers, for the test of the wine harness: in a
// screen buffer of its own it shows the notice of too small a console, takes
// no key, ignores Ctrl-C and Ctrl-Break, and sleeps for good. Every case
// run against it must fail by itself and leave nothing running.
#include <windows.h>

#include <cstring>

#include "support/screen-texts.h"

namespace {

BOOL WINAPI ignore_control_event(DWORD) { return TRUE; }

}  // namespace

int main() {
  SetConsoleCtrlHandler(ignore_control_event, TRUE);
  const HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) return 1;
  SetConsoleActiveScreenBuffer(buffer);
  const CONSOLE_CURSOR_INFO hidden{1, FALSE};
  SetConsoleCursorInfo(buffer, &hidden);
  const char* notice = dunax::testing::size_notice;
  DWORD written = 0;
  WriteConsoleOutputCharacterA(buffer, notice, static_cast<DWORD>(std::strlen(notice)), COORD{0, 0}, &written);
  for (;;) Sleep(INFINITE);
}
