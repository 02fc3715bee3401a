// The four pages of the help text shown by the help pager.
#pragma once

namespace dunax {

inline constexpr int help_pages = 4;
inline constexpr int help_lines = 24;  // rows 1 to 24; the footer takes row 25
inline constexpr int help_width = 80;  // every line fills one screen row exactly

// help_msg[page][line]: exactly 80 printable characters and a NUL.
extern const char help_msg[help_pages][help_lines][help_width + 1];

}  // namespace dunax
