#include "console/field-input.h"

#include "console/console.h"
#include "console/help.h"
#include "console/keys.h"
#include "numbers/number-reader.h"

namespace dunax {
namespace {

constexpr int cr = keys::enter;
constexpr int bkup = keys::backspace;
using keys::extended_key;
constexpr int cell_chars = 7;

}  // namespace

void get_kybrd(char* inputs, int limit, SAndH s_and_h) {
  const bool commands = s_and_h == SAndH::commands;
  int i = 0;
  for (;;) {
    // The code as a signed 8-bit character: 128 to 255 read as negative and
    // are never taken as printable.
    const auto ch = static_cast<signed char>(wait_for_key());
    const int upper = to_upper(ch);
    if (ch == cr) break;
    if (upper == 'S' && commands) {
      i = 0;
      break;
    }
    if (upper == 'H' && commands) {
      help();
      continue;
    }
    if (ch == bkup) {  // full or not; a zero limit has nothing to rub out
      if (i > 0) {
        --i;
        print("\b \b");
      }
      continue;
    }
    if (i == limit) {
      beep();
      if (ch == extended_key) getch();  // its second code is never a key of its own
      continue;
    }
    if (ch == extended_key) {
      getch();
    } else if (ch >= 32) {  // 32 to 127
      putch(ch);
      inputs[i++] = ch;
    }
  }
  for (int k = i; k < limit; ++k) inputs[k] = ' ';
  inputs[limit] = '\0';
}

void get_data(int pos, int line, double* data) {
  char inputs[input_buffer_size];
  gotoxy(pos, line);
  print("          ");
  gotoxy(pos, line);
  print("| ");
  get_kybrd(inputs, cell_chars, SAndH::commands);
  *data = inputs[0] == ' ' ? -1.0 : atof(inputs);
}

}  // namespace dunax
