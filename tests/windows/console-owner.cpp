// The program that owns the console when DUNAX runs in it, as cmd would:
// it writes a line into its console, runs DUNAX there, and afterwards looks
// at the console through the console API (wine's console does not redraw the
// terminal when the active screen buffer changes, so the terminal cannot
// tell). Its report goes to a file:
//   console-owner REPORT PROGRAM [KEYS]
// KEYS names a file that a test may make while the program runs: key events
// as a keyboard gives them and a terminal cannot send (Alt with keypad
// digits), which the owner writes into the console's input; it removes the
// file once the program has read them all, so that the test knows the
// program is reading keys. One event a line: "down" or "up", then the virtual key code, the
// scan code, the character and the control key state, as C numbers.
// Exit status: the program's.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t before_mark[] = L"console owner's screen before dunax";

std::string row_text(HANDLE buffer, SHORT row) {
  wchar_t text[80];
  DWORD read = 0;
  if (!ReadConsoleOutputCharacterW(buffer, text, 80, COORD{0, row}, &read)) return "(unreadable)";
  std::string narrow;
  for (DWORD i = 0; i < read; ++i) narrow += text[i] < 128 ? static_cast<char>(text[i]) : '?';
  while (!narrow.empty() && narrow.back() == ' ') narrow.pop_back();
  return narrow;
}

bool parse_event(const char* line, INPUT_RECORD& record) {
  char direction[8] = {};
  long key = 0, scan = 0, ch = 0, state = 0;
  if (std::sscanf(line, "%7s %li %li %li %li", direction, &key, &scan, &ch, &state) != 5) return false;
  record = {};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  event.bKeyDown = std::string(direction) == "down" ? TRUE : FALSE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = static_cast<WORD>(key);
  event.wVirtualScanCode = static_cast<WORD>(scan);
  event.uChar.UnicodeChar = static_cast<WCHAR>(ch);
  event.dwControlKeyState = static_cast<DWORD>(state);
  return true;
}

// Waits for the file of key events, writes them into the console's input,
// waits until the program has read every event of the input, and removes
// the file; over and over, as long as the program runs.
DWORD WINAPI feed_keys(LPVOID path_argument) {
  const char* path = static_cast<const char*>(path_argument);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    FILE* keys = std::fopen(path, "r");
    if (keys == nullptr) {
      Sleep(20);
      continue;
    }
    char line[128];
    while (std::fgets(line, sizeof line, keys) != nullptr) {
      INPUT_RECORD record;
      DWORD written = 0;
      if (parse_event(line, record)) WriteConsoleInputW(input, &record, 1, &written);
    }
    std::fclose(keys);
    DWORD pending = 0;
    while (GetNumberOfConsoleInputEvents(input, &pending) && pending > 0) Sleep(10);
    std::remove(path);
  }
}

// Ctrl-C and Ctrl-Break are for the program in the console, as in cmd.
BOOL WINAPI ignore_control_event(DWORD) { return TRUE; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: console-owner REPORT PROGRAM [KEYS]\n");
    return 2;
  }
  SetConsoleCtrlHandler(ignore_control_event, TRUE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  WriteConsoleW(output, before_mark, static_cast<DWORD>(wcslen(before_mark)), &written, nullptr);
  WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  DWORD input_mode_before = 0;
  GetConsoleMode(input, &input_mode_before);
  CONSOLE_CURSOR_INFO cursor_before{};
  GetConsoleCursorInfo(output, &cursor_before);

  std::string command = argv[2];
  command.insert(command.begin(), '"');
  command.push_back('"');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "console-owner: cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  if (argc == 4) CreateThread(nullptr, 0, feed_keys, argv[3], 0, nullptr);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);

  // CONOUT$ is whichever screen buffer is active now.
  const HANDLE active = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD input_mode_after = 0;
  GetConsoleMode(input, &input_mode_after);
  CONSOLE_CURSOR_INFO cursor_after{};
  GetConsoleCursorInfo(active, &cursor_after);

  FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) return 2;
  std::fprintf(report, "status 0x%lx\n", status);
  std::fprintf(report, "active row 1: %s\n", row_text(active, 0).c_str());
  std::fprintf(report, "input mode before 0x%lx after 0x%lx\n", input_mode_before, input_mode_after);
  std::fprintf(report, "cursor before %d %lu after %d %lu\n", cursor_before.bVisible, cursor_before.dwSize,
               cursor_after.bVisible, cursor_after.dwSize);
  std::fclose(report);
  return static_cast<int>(status);
}
