// Typed text: the line editor and the numeric field entry of a table cell.
#pragma once

namespace dunax {

inline constexpr int input_buffer_size = 130;

// What S and H are to the line editor: commands (S drops everything typed and
// ends the entry, H opens the help pager), or letters like any other.
enum class SAndH { commands, letters };

// Collects up to `limit` characters typed at the cursor into `inputs`, which
// holds at least limit + 1 characters. On return it holds the characters
// taken, blanks up to `limit`, and a NUL at position `limit`.
void get_kybrd(char* inputs, int limit, SAndH s_and_h);

// Clears the cell at column `pos` of row `line`, draws its left bar, takes up
// to 7 characters and stores their value in `*data`: -1.0 for an empty or
// blank-led entry, otherwise the number the text begins with (0.0 for none).
void get_data(int pos, int line, double* data);

}  // namespace dunax
