// The Windows console device, on the Win32 console API. One of the two files
// of the program that include windows.h (the other takes the log's lock):
// its macros (min, max, DELETE and the like) stay out of every other file.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "console/device.h"
#include "console/devices/cp437.h"
#include "console/devices/platform-device.h"
#include "console/devices/size-guard.h"
#include "console/keys.h"
#include "console/screen.h"

namespace dunax {
namespace {

// What is needed to give the console back. The control handler runs on a
// thread of its own, so it is set up in advance and used exactly once.
struct Restore {
  HANDLE input = INVALID_HANDLE_VALUE;
  DWORD input_mode = 0;
  HANDLE original = INVALID_HANDLE_VALUE;  // the screen buffer that was active
  std::atomic<bool> armed{false};
};
Restore restore;

void give_back() {
  if (!restore.armed.exchange(false)) return;
  SetConsoleActiveScreenBuffer(restore.original);
  SetConsoleMode(restore.input, restore.input_mode);
}

constexpr WORD c_key_scan_code = 46;  // where the C key sits on the PC keyboard

// Ctrl-C is a key like any other: the program itself decides when it is
// the keyboard break. A console that sends it as an event (wine's does,
// whatever the input mode) has it put back into the input as the key.
void queue_ctrl_c() {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.bKeyDown = TRUE;
  key.wRepeatCount = 1;
  key.wVirtualKeyCode = 'C';
  key.wVirtualScanCode = c_key_scan_code;
  key.uChar.UnicodeChar = keys::ctrl_c;
  key.dwControlKeyState = LEFT_CTRL_PRESSED;
  DWORD written = 0;
  WriteConsoleInputW(restore.input, &record, 1, &written);
}

// Ctrl-Break ends the program at any moment, with the status the system's
// own handler gives, once the console is given back; so does closing the
// window (or logging off). The main thread may be anywhere, even holding a
// lock of the C runtime, and nothing is left to flush: the process is ended
// outright rather than run down.
BOOL WINAPI on_control_event(DWORD event) {
  if (event == CTRL_C_EVENT) {
    queue_ctrl_c();
    return TRUE;
  }
  give_back();
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

// The second code of an extended key, or 0 for a key the program does not
// read without a character (Shift, Ctrl, Alt, Caps Lock and the like).
int second_code(const KEY_EVENT_RECORD& key) {
  const WORD vk = key.wVirtualKeyCode;
  if (vk >= VK_F1 && vk <= VK_F10) return keys::f1 + (vk - VK_F1);
  switch (vk) {
    case VK_UP: return keys::up;
    case VK_DOWN: return keys::down;
    case VK_LEFT: return keys::left;
    case VK_RIGHT: return keys::right;
    case VK_PRIOR: return keys::pgup;
    case VK_NEXT: return keys::pgdn;
    case VK_HOME: return keys::home;
    case VK_END: return keys::end;
    case VK_INSERT: return keys::ins;
    case VK_DELETE: return keys::del;
    case VK_F11: return keys::f11;
    case VK_F12: return keys::f12;
    default: return 0;
  }
}

// The visible part of the screen buffer, in columns and rows.
COORD window_size(const CONSOLE_SCREEN_BUFFER_INFO& info) {
  return {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
          static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

class WindowsConsole : public Device, Window {
 public:
  WindowsConsole(HANDLE buffer, CONSOLE_CURSOR_INFO cursor, WORD colours)
      : buffer_(buffer), cursor_(cursor), colours_(colours) {}
  ~WindowsConsole() override {
    give_back();
    SetConsoleCtrlHandler(on_control_event, FALSE);
    CloseHandle(buffer_);
    CloseHandle(restore.original);
  }

  void start() { guard_.start(); }

  void show(const Screen& screen) override { guard_.show(screen); }

  int read_key() override;

  void bell() override {
    DWORD written = 0;
    WriteConsoleW(buffer_, L"\a", 1, &written, nullptr);
  }

  Date today() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
  }

  void pause(std::chrono::milliseconds length) override {
    // Keys typed meanwhile stay in the console's input buffer.
    Sleep(static_cast<DWORD>(length.count()));
  }

 private:
  WindowSize size() override;
  void clear() override;
  void put_cells(int row, int col, const Cell* cells, int count) override;
  void put_text(int row, std::string_view text) override;
  void set_cursor_visible(bool visible) override;
  void move_cursor(int col, int row) override;
  void on_resize();
  void put_row(int row, int col, const CHAR_INFO* cells, int width);
  // Any other PC text attribute is the console's own: the same bits.
  WORD attribute(unsigned char pc) const { return pc == normal_attribute ? colours_ : WORD{pc}; }
  // One console input record into the console's codes, queued in pending_.
  void decode(const INPUT_RECORD& record);
  void take_character(wchar_t ch);

  HANDLE buffer_;
  CONSOLE_CURSOR_INFO cursor_;  // the user's own cursor size
  // The user's own colours, for the one attribute the program writes, as the
  // terminal shows it in the terminal's own.
  WORD colours_;
  SizeGuard guard_{*this};
  int pending_[2]{};  // the codes of the last key pressed
  int pending_count_ = 0;
  int pending_next_ = 0;  // the next of them to read
  int repeats_ = 0;       // presses of the same key still to come
};

// A console that cannot be read is taken as large enough.
WindowSize WindowsConsole::size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return {screen_cols, screen_rows};
  const COORD window = window_size(info);
  return {window.X, window.Y};
}

void WindowsConsole::put_row(int row, int col, const CHAR_INFO* cells, int width) {
  SMALL_RECT target{static_cast<SHORT>(col - 1), static_cast<SHORT>(row - 1), static_cast<SHORT>(col + width - 2),
                    static_cast<SHORT>(row - 1)};
  WriteConsoleOutputW(buffer_, cells, COORD{static_cast<SHORT>(width), 1}, COORD{0, 0}, &target);
}

void WindowsConsole::put_cells(int row, int col, const Cell* cells, int count) {
  CHAR_INFO shown[screen_cols];
  for (int i = 0; i < count; ++i) {
    shown[i].Char.UnicodeChar = static_cast<WCHAR>(cp437_to_unicode(cells[i].ch));
    shown[i].Attributes = attribute(cells[i].attr);
  }
  put_row(row, col, shown, count);
}

void WindowsConsole::put_text(int row, std::string_view text) {
  CHAR_INFO cells[screen_cols];
  int length = 0;
  for (; length < static_cast<int>(text.size()) && length < screen_cols; ++length) {
    cells[length].Char.UnicodeChar = static_cast<WCHAR>(text[length]);
    cells[length].Attributes = colours_;
  }
  if (length > 0) put_row(row, 1, cells, length);
}

void WindowsConsole::move_cursor(int col, int row) {
  SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(col - 1), static_cast<SHORT>(row - 1)});
}

void WindowsConsole::set_cursor_visible(bool visible) {
  CONSOLE_CURSOR_INFO cursor = cursor_;
  cursor.bVisible = visible ? TRUE : FALSE;
  SetConsoleCursorInfo(buffer_, &cursor);
}

void WindowsConsole::clear() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(buffer_, colours_, cells, COORD{0, 0}, &written);
}

// The buffer follows the window, so that no scroll bar moves the screen.
void WindowsConsole::on_resize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info)) {
    const COORD window = window_size(info);
    if (window.X != info.dwSize.X || window.Y != info.dwSize.Y) SetConsoleScreenBufferSize(buffer_, window);
  }
  guard_.resized();
}

void WindowsConsole::decode(const INPUT_RECORD& record) {
  pending_count_ = pending_next_ = repeats_ = 0;
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    on_resize();
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  if (!key.bKeyDown) {
    // Alt held with keypad digits types the character of that code: the
    // console gives it on the release of Alt.
    if (key.wVirtualKeyCode == VK_MENU) take_character(key.uChar.UnicodeChar);
    return;
  }
  repeats_ = key.wRepeatCount > 1 ? key.wRepeatCount - 1 : 0;  // a held key
  // With Ctrl or Alt held the PC gives other codes, mostly extended ones
  // that the program does not know: such keys type nothing. Ctrl with a
  // letter is a control code, though (Ctrl-C is 3), and Ctrl with Alt is
  // AltGr, which types the characters of many keyboards.
  const DWORD state = key.dwControlKeyState;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  // Wine's console gives Esc without its character.
  const wchar_t ch = key.wVirtualKeyCode == VK_ESCAPE ? wchar_t{keys::esc} : key.uChar.UnicodeChar;
  if (ch != 0) {
    if (!alt || ctrl) take_character(ch);
    return;
  }
  if (ctrl || alt) return;
  if (const int code = second_code(key); code != 0) {
    pending_[pending_count_++] = keys::extended_key;
    pending_[pending_count_++] = code;
  }
}

// Ctrl-@ would fake the extended-key prefix. A character beyond the BMP (an
// emoji) comes as two UTF-16 halves: the second one is its one key.
void WindowsConsole::take_character(wchar_t ch) {
  if (ch == 0 || (ch >= 0xD800 && ch < 0xDC00)) return;
  pending_[pending_count_++] = ch < 128 ? ch : cp437_from_unicode(ch);
}

int WindowsConsole::read_key() {
  HANDLE input = restore.input;
  for (;;) {
    if (pending_next_ == pending_count_ && repeats_ > 0) {
      pending_next_ = 0;
      --repeats_;
    }
    if (pending_next_ < pending_count_) {
      const int code = pending_[pending_next_++];
      if (guard_.passes(code)) return code;
      pending_count_ = pending_next_ = repeats_ = 0;  // the rest of the key too
      continue;
    }
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count)) return end_of_input;  // the console is gone
    if (count == 0) continue;
    decode(record);
  }
}

// Arms the give-back, then switches the keyboard and the screen to the
// program: keys one by one, Ctrl-C as the code 3 (not as a break), resizes
// as events; no echo, no line editing, no mouse events. The user's
// quick-edit choice (selecting with the mouse) stays.
void take_over(HANDLE input, DWORD input_mode, HANDLE original, HANDLE buffer) {
  restore.input = input;
  restore.input_mode = input_mode;
  restore.original = original;
  restore.armed = true;
  SetConsoleCtrlHandler(on_control_event, TRUE);
  SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS | (input_mode & ENABLE_QUICK_EDIT_MODE));
  SetConsoleActiveScreenBuffer(buffer);
}

}  // namespace

std::unique_ptr<Device> open_platform_device(std::string& why_not) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  if (!GetConsoleMode(input, &input_mode) || !GetConsoleMode(output, &output_mode)) {
    why_not = "dunax: standard input and output must be a console";
    return nullptr;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  if (!GetConsoleScreenBufferInfo(output, &info) || !GetConsoleCursorInfo(output, &cursor)) {
    why_not = "dunax: cannot read the console";
    return nullptr;
  }
  // The screen buffer active now, by a handle of its own: under wine the
  // standard output handle follows whichever buffer is active.
  const HANDLE original = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  if (original == INVALID_HANDLE_VALUE) {
    why_not = "dunax: cannot read the console";
    return nullptr;
  }
  const HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE) {
    CloseHandle(original);
    why_not = "dunax: cannot make a screen buffer of its own";
    return nullptr;
  }
  // The new buffer is as large as the window: no scroll bar, no scrolling.
  SetConsoleScreenBufferSize(buffer, window_size(info));

  take_over(input, input_mode, original, buffer);
  auto device = std::make_unique<WindowsConsole>(buffer, cursor, info.wAttributes);
  device->start();
  return device;
}

void die_of_keyboard_break() { ExitProcess(STATUS_CONTROL_C_EXIT); }

}  // namespace dunax
