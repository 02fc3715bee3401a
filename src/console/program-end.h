// The ways the program can end. Thrown from deep inside the console and caught
// at the entry, so that the terminal is given back on every way out.
#pragma once

namespace dunax {

enum class EndReason {
  quit,            // Q at the mode prompt
  keyboard_break,  // Ctrl-C while the line editor waits for a key
  input_closed,    // the terminal went away or the key script ran out
};

// The status a shell reports for a program ended by SIGINT.
inline constexpr int keyboard_break_status = 130;

struct ProgramEnd {
  EndReason reason;
  int status;
};

[[noreturn]] void end_program(EndReason reason, int status);

}  // namespace dunax
