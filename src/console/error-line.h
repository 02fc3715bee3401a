// The error line: one message across a screen row for a moment, with the
// bell, and then the row exactly as it was. The caller says what to show.
#pragma once

namespace dunax {

// The longest message the line holds: "* DATA ERROR: " and " *" around it
// then end by column 79, so it never runs onto the next row.
inline constexpr int error_text_limit = 63;

// Shows "* DATA ERROR: message *" on row `line_no`, pauses, and puts the row
// back; the window is then the whole screen and the cursor at column 1 of
// row 1.
void data_err(const char* message, int line_no);

// A pause of tx * tx counting steps, made with a timer: wait(250) lasts 1.5 s.
void wait(int tx);

}  // namespace dunax
