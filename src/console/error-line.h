// The error line: one message across a table row for a moment, with the
// bell, and then the row exactly as it was.
#pragma once

namespace dunax {

inline constexpr int message_count = 9;
inline constexpr int message_slot = 80;

// Message numbers as the analysis row raises them.
enum Message {
  msg_version = 0,
  msg_frequency = 1,
  msg_effective_field = 2,
  msg_conductivity = 3,
  msg_dielectric = 4,
  msg_distance = 5,
  msg_field_strength = 6,
  msg_no_convergence = 7,
  msg_beyond_flat_earth = 8,
};

extern const char err_msg[message_count][message_slot];

// Shows message `er` on row `line_no`, pauses, and puts the row back; the
// window is then the whole screen and the cursor at column 1 of row 1.
void data_err(int er, int line_no);

// A pause of tx * tx counting steps, made with a timer: wait(250) lasts 1.5 s.
void wait(int tx);

void bloop();  // the error line's alert: one bell

}  // namespace dunax
