// The terminal device on ncursesw. Everything curses is confined to this file:
// its macros (getch, beep, clear and the like) would clash with the console's
// own names.
#include "console/terminal.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>
// term.h names every terminfo capability as a macro; these few are also
// ordinary words of this file.
#undef bell
#undef cursor_visible
#undef lines

#include "console/cp437.h"
#include "console/keys.h"
#include "console/program-end.h"
#include "console/screen.h"

namespace dunax {
namespace {

// What a signal handler needs to give the terminal back: only
// async-signal-safe calls may use it, so it is prepared in advance.
struct Restore {
  termios saved{};
  bool have_saved = false;
  char reset[512]{};
  std::size_t reset_length = 0;
};
Restore restore;

constexpr int fatal_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE};

extern "C" void give_back_and_die(int sig) {
  if (restore.reset_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, restore.reset, restore.reset_length);
    (void)ignored;
  }
  if (restore.have_saved) tcsetattr(STDIN_FILENO, TCSANOW, &restore.saved);
  // The handler was reset to the default on entry: this ends the process by
  // the signal, as the shell expects.
  raise(sig);
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = give_back_and_die;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : fatal_signals) sigaction(sig, &action, nullptr);
}

void restore_default_signals() {
  for (int sig : fatal_signals) signal(sig, SIG_DFL);
}

extern "C" int append_to_reset(int c) {
  if (restore.reset_length < sizeof restore.reset) restore.reset[restore.reset_length++] = static_cast<char>(c);
  return c;
}

// A string capability of the terminal, or nullptr when it has none (tigetstr
// answers (char*)-1 for a name that is no string capability).
const char* string_capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

bool capability_present(const char* name) { return string_capability(name) != nullptr; }

void append_capability(const char* name) {
  if (const char* value = string_capability(name)) tputs(value, 1, append_to_reset);
}

// The bytes that undo full-screen mode: attributes off, cursor visible,
// keypad back to normal, and the shell's screen back.
void prepare_reset_string() {
  restore.reset_length = 0;
  append_capability("sgr0");
  append_capability("cnorm");
  append_capability("rmkx");
  append_capability("rmcup");
}

std::string check_terminal_type() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "dunax: TERM is not set; it needs a full-screen terminal";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK)
    return std::string("dunax: unknown terminal type '") + term + "'";
  const bool usable = capability_present("cup") && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  if (!usable) return std::string("dunax: the terminal '") + term + "' cannot move the cursor";
  return {};
}

// The PC scan code that an extended key gives as its second code, or 0.
int scan_code(int key) {
  switch (key) {
    case KEY_UP: return keys::up;
    case KEY_DOWN: return keys::down;
    case KEY_LEFT: return keys::left;
    case KEY_RIGHT: return keys::right;
    case KEY_PPAGE: return keys::pgup;
    case KEY_NPAGE: return keys::pgdn;
    case KEY_HOME: return keys::home;
    case KEY_END: return keys::end;
    case KEY_IC: return keys::ins;
    case KEY_DC: return keys::del;
    case KEY_F(11): return keys::f11;
    case KEY_F(12): return keys::f12;
    default:
      if (key >= KEY_F(1) && key <= KEY_F(10)) return keys::f1 + (key - KEY_F(1));
      return 0;
  }
}

// Key sequences that terminal emulators send whatever their terminfo entry
// says: a serial console or an old TERM such as vt100 lists no PgUp, PgDn,
// Home, End or F5 and up, yet the emulator behind it sends them anyway.
struct KnownSequence {
  const char* sequence;
  int key;
};
const KnownSequence common_sequences[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},  {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},  {"\033OD", KEY_LEFT},
    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},
    {"\033[1~", KEY_HOME},  {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},  {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},    {"\033OH", KEY_HOME},   {"\033OF", KEY_END},
    {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},   {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},  {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},  {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},  {"\033[15~", KEY_F(5)}, {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)},
    {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
    {"\033[24~", KEY_F(12)},
};

void define_common_sequences() {
  for (const KnownSequence& k : common_sequences)
    if (key_defined(k.sequence) == 0) define_key(k.sequence, k.key);
}

// After an Esc, the rest of a key sequence that curses did not know arrives
// at once: a CSI (Esc [ ... final byte) or an SS3 (Esc O and one byte). It
// is taken whole and dropped, so that none of it is typed as characters.
bool swallow_unknown_sequence() {
  timeout(0);
  const int introducer = getch();
  bool swallowed = false;
  if (introducer == '[') {
    swallowed = true;
    int c = getch();
    if (c == '[') c = getch();  // the linux console's F1 to F5: Esc [ [ A
    for (int n = 0; n < 16 && c != ERR && !(c >= 0x40 && c <= 0x7e); ++n) c = getch();
  } else if (introducer == 'O') {
    swallowed = true;
    getch();
  } else if (introducer != ERR) {
    ungetch(introducer);
  }
  timeout(-1);
  return swallowed;
}

}  // namespace

struct Terminal::State {
  SCREEN* curses = nullptr;
  bool unicode = false;
  bool too_small = false;
  const Screen* last = nullptr;
  std::array<Cell, screen_cells> shown{};  // what the terminal shows now
  bool shown_valid = false;
  std::deque<int> pending;  // second codes of extended keys

  bool fits() const { return LINES >= screen_rows && COLS >= screen_cols; }
  void put_cell(int col, int row, Cell c);
  void paint(const Screen& s);
  void show_size_notice();
  void on_resize();
  int decode(int key);
};

void Terminal::State::put_cell(int col, int row, Cell c) {
  const int y = row - 1;
  const int x = col - 1;
  // The terminal's bottom-right cell cannot be written without scrolling;
  // inserting there lets curses turn the auto-margin off around it.
  const bool corner = y == LINES - 1 && x == COLS - 1;
  if (unicode) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(c.ch)), L'\0'};
    cchar_t glyph;
    setcchar(&glyph, text, A_NORMAL, 0, nullptr);
    if (corner)
      mvins_wch(y, x, &glyph);
    else
      mvadd_wch(y, x, &glyph);
    return;
  }
  chtype glyph = static_cast<unsigned char>(cp437_to_ascii(c.ch));
  if (c.ch == 24) glyph = ACS_UARROW;
  if (c.ch == 25) glyph = ACS_DARROW;
  if (corner)
    mvinsch(y, x, glyph);
  else
    mvaddch(y, x, glyph);
}

void Terminal::State::paint(const Screen& s) {
  for (int row = 1; row <= screen_rows; ++row)
    for (int col = 1; col <= screen_cols; ++col) {
      const int i = (row - 1) * screen_cols + (col - 1);
      const Cell& c = s.cell(col, row);
      if (shown_valid && shown[i] == c) continue;
      put_cell(col, row, c);
      shown[i] = c;
    }
  shown_valid = true;
  move(s.cursor_row() - 1, s.cursor_col() - 1);
  curs_set(s.cursor_visible() ? 1 : 0);
  refresh();
}

void Terminal::State::show_size_notice() {
  erase();
  curs_set(0);
  const char* lines[] = {"DUNAX needs a terminal of at least 80 x 25.", "Make this one larger to go on;",
                         "Ctrl-C ends the program."};
  int row = 0;
  for (const char* text : lines)
    if (row < LINES) mvaddnstr(row++, 0, text, COLS);
  refresh();
  shown_valid = false;
}

void Terminal::State::on_resize() {
  too_small = !fits();
  if (too_small) {
    show_size_notice();
    return;
  }
  // Back to a usable size: draw the whole screen afresh from the virtual one.
  erase();
  shown_valid = false;
  clearok(curscr, TRUE);
  if (last != nullptr) paint(*last);
}

// One curses key into the console's codes; -1 when it gives none.
int Terminal::State::decode(int key) {
  switch (key) {
    case 0:
      return -1;  // Ctrl-@ would fake the extended-key prefix
    case 10:
    case 13:
    case KEY_ENTER:
      return keys::enter;
    case 8:
    case 127:
    case KEY_BACKSPACE:
      return keys::backspace;
    default:
      break;
  }
  if (key >= 1 && key <= 255) return key;
  if (const int code = scan_code(key); code != 0) {
    pending.push_back(code);
    return keys::extended_key;
  }
  return -1;  // a key the PC keyboard did not have
}

Terminal::Terminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<Terminal> Terminal::open(std::string& why_not) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why_not = "dunax: standard input and output must be a terminal";
    return nullptr;
  }
  // Only the character type follows the environment (ncursesw needs it for
  // UTF-8); numbers keep the decimal point whatever the user's locale.
  std::setlocale(LC_CTYPE, "");
  why_not = check_terminal_type();
  if (!why_not.empty()) return nullptr;

  if (tcgetattr(STDIN_FILENO, &restore.saved) == 0) restore.have_saved = true;
  install_signal_handlers();
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);

  auto state = std::make_unique<State>();
  state->curses = newterm(nullptr, stdout, stdin);
  if (state->curses == nullptr) {
    restore_default_signals();
    why_not = "dunax: cannot start the terminal";
    return nullptr;
  }
  set_term(state->curses);
  prepare_reset_string();
  state->unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  define_common_sequences();
  meta(stdscr, TRUE);
  // Draw every change in full even with keys waiting: a message must stand
  // on the terminal before the pause that lets the user read it.
  typeahead(-1);
  erase();
  state->too_small = !state->fits();
  if (state->too_small) state->show_size_notice();
  return std::unique_ptr<Terminal>(new Terminal(std::move(state)));
}

Terminal::~Terminal() {
  curs_set(1);
  endwin();
  delscreen(state_->curses);
  restore_default_signals();
}

void Terminal::show(const Screen& screen) {
  state_->last = &screen;
  if (!state_->too_small) state_->paint(screen);
}

int Terminal::read_key() {
  if (!state_->pending.empty()) {
    const int code = state_->pending.front();
    state_->pending.pop_front();
    return code;
  }
  for (;;) {
    errno = 0;
    const int key = getch();
    if (key == ERR) {
      if (errno == EINTR) continue;
      return end_of_input;  // hang-up or end of file: there is nobody to type
    }
    if (key == KEY_RESIZE) {
      state_->on_resize();
      continue;
    }
    if (key == keys::esc && swallow_unknown_sequence()) continue;
    const int code = state_->decode(key);
    if (code < 0) continue;
    if (state_->too_small) {
      state_->pending.clear();
      if (code == keys::ctrl_c) end_program(EndReason::keyboard_break, keyboard_break_status);
      continue;  // nothing can be typed into a screen the user cannot see
    }
    return code;
  }
}

void Terminal::bell() { beep(); }

Date Terminal::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Terminal::pause(std::chrono::milliseconds length) {
  timespec left{static_cast<time_t>(length.count() / 1000), static_cast<long>(length.count() % 1000) * 1000000L};
  // Keys typed meanwhile stay in the terminal's queue for the next read.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

std::unique_ptr<Device> open_platform_device(std::string& why_not) { return Terminal::open(why_not); }

void die_of_keyboard_break() {
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  std::_Exit(keyboard_break_status);
}

}  // namespace dunax
