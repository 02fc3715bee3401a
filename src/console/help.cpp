#include "console/help.h"

#include "console/console.h"
#include "console/cursor-visibility.h"
#include "console/help-text.h"
#include "console/keys.h"
#include "console/screen.h"

namespace dunax {
namespace {

// Draws page pg (0 to 3) over the whole screen, the cursor hidden.
void page(int pg) {
  clrscr();
  curoff();
  for (int i = 0; i < help_lines; ++i) print("%s", help_msg[pg][i]);
  // "PRESS: <ENTER> <↓> <Pg Dn> <↑> <Pg Up> <Esc> "
  print("PRESS: <ENTER> <%c> <Pg Dn> <%c> <Pg Up> <Esc> ", cp437_down_arrow, cp437_up_arrow);
}

}  // namespace

void help() {
  const int x = wherex();
  const int y = wherey();
  unsigned char scrn_buff[2 * 80 * 25];
  window(1, 1, 80, 25);
  gettext(1, 1, 80, 25, scrn_buff);
  int pg = 0;
  page(pg);
  for (;;) {
    int ch = getch();
    // An extended key counts by its second code; the capitals H, I, P and Q
    // share the codes of the up arrow, PgUp, down arrow and PgDn.
    if (ch == keys::extended_key) ch = getch();
    switch (ch) {
      case keys::enter:
      case keys::down:
      case keys::pgdn:
        pg = pg < help_pages - 1 ? pg + 1 : pg;
        page(pg);
        break;
      case keys::up:
      case keys::pgup:
        pg = pg > 0 ? pg - 1 : pg;
        page(pg);
        break;
      case keys::esc:
        curon();
        puttext(1, 1, 80, 25, scrn_buff);
        gotoxy(x, y);
        return;
      default: break;
    }
  }
}

}  // namespace dunax
