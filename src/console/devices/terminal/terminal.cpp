// The terminal device on ncursesw: the only place that knows terminfo and
// signals. Everything curses is confined to this file: its macros (getch,
// beep, clear and the like) would clash with the console's own names. Curses
// draws and reads bytes; the key decoder alone turns the bytes into keys.
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>
// term.h names every terminfo capability as a macro; these few are also
// ordinary words of this file.
#undef bell
#undef cursor_visible
#undef lines

#include "console/device.h"
#include "console/devices/cp437.h"
#include "console/devices/platform-device.h"
#include "console/devices/size-guard.h"
#include "console/devices/terminal/key-decoder.h"
#include "console/keys.h"
#include "console/program-end.h"
#include "console/screen.h"

namespace dunax {
namespace {

// What a signal handler needs to give the terminal back: only
// async-signal-safe calls may use it, so it is prepared in advance. The reset
// is as long as the entry makes it; the handler writes it once it is whole.
struct Restore {
  termios input{};   // standard input's modes as the program found them
  termios output{};  // standard output's, where it is another terminal
  bool have_input = false;
  bool have_output = false;
  std::string reset;
  volatile std::sig_atomic_t reset_ready = 0;
};
Restore restore;

// Every signal whose default action ends the process: each gives the
// terminal back first. One that was ignored when the program started (nohup)
// stays ignored.
constexpr int terminating_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// What each signal did before the program took it over, to hand back.
struct SavedAction {
  int sig;
  struct sigaction action;
};
constexpr std::size_t realtime_signals_room = 64;  // SIGRTMIN to SIGRTMAX: about 32 on Linux
SavedAction saved_actions[std::size(terminating_signals) + realtime_signals_room];
std::size_t saved_count = 0;

extern "C" void give_back_and_die(int sig) {
  if (restore.reset_ready != 0) {
    ssize_t ignored = write(STDOUT_FILENO, restore.reset.data(), restore.reset.size());
    (void)ignored;
  }
  if (restore.have_output) tcsetattr(STDOUT_FILENO, TCSANOW, &restore.output);
  if (restore.have_input) tcsetattr(STDIN_FILENO, TCSANOW, &restore.input);
  // The handler was reset to the default on entry: this ends the process by
  // the signal, as the shell expects.
  raise(sig);
}

void take_over(int sig) {
  struct sigaction before {};
  if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
  if (saved_count == std::size(saved_actions)) return;
  struct sigaction action {};
  action.sa_handler = give_back_and_die;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  if (sigaction(sig, &action, nullptr) == 0) saved_actions[saved_count++] = {sig, before};
}

void install_signal_handlers() {
  saved_count = 0;
  for (int sig : terminating_signals) take_over(sig);
  // The real-time signals end the process too, by default.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take_over(sig);
}

void restore_signals() {
  for (std::size_t i = 0; i < saved_count; ++i) sigaction(saved_actions[i].sig, &saved_actions[i].action, nullptr);
  saved_count = 0;
}

extern "C" int append_to_reset(int c) {
  restore.reset.push_back(static_cast<char>(c));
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
  restore.reset_ready = 0;
  restore.reset.clear();
  append_capability("sgr0");
  append_capability("cnorm");
  append_capability("rmkx");
  append_capability("rmcup");
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the string whole before the handler may write it
  restore.reset_ready = 1;
}

bool same_terminal(int a, int b) {
  struct stat first = {};
  struct stat second = {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// Both terminals' modes as the program finds them: curses changes the
// output's, and the program the input's where it is another terminal.
void save_modes() {
  restore.have_input = tcgetattr(STDIN_FILENO, &restore.input) == 0;
  restore.have_output = !same_terminal(STDIN_FILENO, STDOUT_FILENO) && tcgetattr(STDOUT_FILENO, &restore.output) == 0;
}

// An input terminal of its own gets what curses gives the output: every
// byte as it is typed, unechoed and untranslated. Its output settings stay.
void set_separate_input_modes() {
  if (!restore.have_output || !restore.have_input) return;
  termios raw = restore.input;
  cfmakeraw(&raw);
  raw.c_oflag = restore.input.c_oflag;
  raw.c_cflag = restore.input.c_cflag;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void give_back_separate_input() {
  if (restore.have_output && restore.have_input) tcsetattr(STDIN_FILENO, TCSANOW, &restore.input);
}

// TERM as a message shows it: a control character or a byte beyond ASCII as
// \xHH and a backslash doubled, so that the name cannot act on the terminal.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7f) {
      out += c;
    } else {
      constexpr char hex[] = "0123456789abcdef";
      out += {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
    }
  }
  return out;
}

std::string check_terminal_type() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "dunax: TERM is not set; it needs a full-screen terminal";
  // setupterm refuses a hardcopy entry, found, with the error 1; 0 is an
  // entry not found (or too generic to draw on).
  int error = 0;
  const bool set_up = setupterm(nullptr, STDOUT_FILENO, &error) == OK;
  if (!set_up && error != 1) return "dunax: unknown terminal type '" + shown(term) + "'";
  const bool usable = set_up && capability_present("cup") && tigetflag("hc") <= 0;
  if (cur_term != nullptr) del_curterm(cur_term);
  if (!usable) return "dunax: the terminal '" + shown(term) + "' cannot move the cursor";
  return {};
}

// The terminal's own key strings, from its terminfo entry, into the decoder.
void load_key_strings(KeyDecoder& decoder) {
  for (const TerminfoKey& k : terminfo_keys)
    if (const char* bytes = string_capability(k.capability)) decoder.add_key_string(bytes, k.key);
}

// Every byte as it is typed, unechoed and untranslated, into the key
// decoder; output drawn as it comes. Curses decodes no keys (no keypad()),
// so the terminal's keypad stays numeric: its keys type their characters
// themselves, the same on every terminal (in application mode PuTTY's
// - * / send what xterm's entry names F2 to F4).
void set_modes() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  // Draw every change in full even with keys waiting: a message must stand
  // on the terminal before the pause that lets the user read it.
  typeahead(-1);
}

// A program before this one may have left standard input non-blocking; reads
// must wait for keys.
void make_input_blocking() {
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) != 0) fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
}

// After a read that gave no key: whether the terminal is still there to type
// on. Only a hang-up ends the input; a read that a stop, a resume or a
// resize cut short, or a non-blocking standard input, is waited out. The wait
// is short, so that a resize signalled meanwhile is not left for the next key.
enum class InputState { gone, waited, ready };
InputState wait_for_input(int read_error) {
  if (read_error == EIO) return InputState::gone;  // hung up, or no longer this program's terminal
  pollfd input{STDIN_FILENO, POLLIN, 0};
  constexpr int wait_ms = 100;
  const int ready = poll(&input, 1, wait_ms);
  if (ready < 0) return errno == EINTR || errno == EAGAIN ? InputState::waited : InputState::gone;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return InputState::gone;
  return ready == 0 ? InputState::waited : InputState::ready;
}

class Terminal final : public Device {
 public:
  // Takes over the terminal on standard input and output, or explains in one
  // line why it cannot (not a terminal, unknown type, no cursor addressing).
  static std::unique_ptr<Terminal> open(std::string& why_not);
  ~Terminal() override;  // gives the terminal back exactly as it was

  void show(const Screen& screen) override;
  int read_key() override;
  void bell() override;
  Date today() override;
  void pause(std::chrono::milliseconds length) override;

 private:
  struct State;
  explicit Terminal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

struct Terminal::State : Window {
  SCREEN* curses = nullptr;
  bool unicode = false;
  SizeGuard guard{*this};
  KeyDecoder decoder;
  int escape_delay_ms = 0;
  int failed_reads = 0;  // reads in a row that gave nothing though input was waiting

  WindowSize size() override { return {COLS, LINES}; }
  void clear() override { erase(); }
  void put_cells(int row, int col, const Cell* cells, int count) override {
    for (int i = 0; i < count; ++i) put_cell(col + i, row, cells[i]);
  }
  void put_text(int row, std::string_view text) override {
    mvaddnstr(row - 1, 0, text.data(), static_cast<int>(text.size()));
  }
  void set_cursor_visible(bool visible) override { curs_set(visible ? 1 : 0); }
  void move_cursor(int col, int row) override { move(row - 1, col - 1); }
  void flush() override { refresh(); }

  void put_cell(int col, int row, Cell c);
  void repaint(bool resized);
  bool read_more();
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
  if (c.ch == cp437_up_arrow) glyph = ACS_UARROW;
  if (c.ch == cp437_down_arrow) glyph = ACS_DARROW;
  if (corner)
    mvinsch(y, x, glyph);
  else
    mvaddch(y, x, glyph);
}

// The whole terminal drawn afresh from the virtual screen (or the size
// notice): after a resize, or on Ctrl-L over what another program wrote.
void Terminal::State::repaint(bool resized) {
  clearok(curscr, TRUE);  // send every cell again, over whatever the terminal shows now
  if (resized)
    guard.resized();
  else
    guard.redraw();
}

// Reads what the terminal sends next into the decoder; false once the
// terminal is gone. What belongs to the bytes before (the rest of a key
// sequence, the LF of a CR LF) must come within the escape delay.
bool Terminal::State::read_more() {
  const bool at_once = decoder.expects_more();
  if (at_once) timeout(escape_delay_ms);
  errno = 0;
  const int key = getch();
  const int read_error = errno;
  if (at_once) timeout(-1);
  if (key == KEY_RESIZE) {
    repaint(true);
    return true;
  }
  if (key >= 0 && key <= 255) {
    failed_reads = 0;
    decoder.byte(static_cast<unsigned char>(key));
    return true;
  }
  if (at_once) {
    decoder.idle();  // nothing more came: the sequence, or the lone Esc, ends here
    return true;
  }
  if (read_error == EINTR) return true;
  switch (wait_for_input(read_error)) {
    case InputState::gone: return false;
    case InputState::waited: failed_reads = 0; return true;
    case InputState::ready:
      // A read that fails at once, again and again, has no terminal behind it.
      constexpr int failed_reads_allowed = 100;
      return ++failed_reads <= failed_reads_allowed;
  }
  return false;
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

  save_modes();
  install_signal_handlers();
  make_input_blocking();

  auto state = std::make_unique<State>();
  state->curses = newterm(nullptr, stdout, stdin);
  if (state->curses == nullptr) {
    restore_signals();
    why_not = "dunax: cannot start the terminal";
    return nullptr;
  }
  set_term(state->curses);
  state->escape_delay_ms = escape_delay_ms(std::getenv("ESCDELAY"));
  load_key_strings(state->decoder);
  prepare_reset_string();
  state->unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  set_modes();
  set_separate_input_modes();
  state->guard.start();
  return std::unique_ptr<Terminal>(new Terminal(std::move(state)));
}

Terminal::~Terminal() {
  curs_set(1);
  endwin();
  give_back_separate_input();
  delscreen(state_->curses);
  restore_signals();
}

void Terminal::show(const Screen& screen) { state_->guard.show(screen); }

int Terminal::read_key() {
  for (;;) {
    const std::optional<DecodedKey> key = state_->decoder.take();
    if (!key) {
      if (!state_->read_more()) return end_of_input;  // hang-up: there is nobody to type
      continue;
    }
    if (key->kind == DecodedKey::Kind::repaint) {
      state_->repaint(false);
      continue;
    }
    if (state_->guard.passes(key->code)) return key->code;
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

}  // namespace

std::unique_ptr<Device> open_platform_device(std::string& why_not) { return Terminal::open(why_not); }

void die_of_keyboard_break() {
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  std::_Exit(keyboard_break_status);
}

}  // namespace dunax
