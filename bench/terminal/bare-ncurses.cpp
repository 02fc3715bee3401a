// The smallest full-screen ncursesw program: start, wait for one key, end.
// The yardstick that DUNAX's start-up time, idle CPU and memory stand beside.
#include <clocale>
#include <cstdio>

#include <curses.h>

int main() {
  std::setlocale(LC_CTYPE, "");
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) {
    std::fprintf(stderr, "bare-ncurses: cannot start the terminal\n");
    return 1;
  }
  set_term(s);
  raw();
  noecho();
  keypad(stdscr, TRUE);
  getch();
  endwin();
  delscreen(s);
  return 0;
}
