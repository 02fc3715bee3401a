// The glyphs of code page 437, the character set of the screen cells (its
// two arrows are named in screen.h).
#pragma once

#include "console/screen.h"

namespace dunax {

// The Unicode character that shows the code page 437 glyph of `code`; code 0
// shows as a blank.
char32_t cp437_to_unicode(unsigned char code);

// A character beyond ASCII that code page 437 lacks (the euro sign, an
// emoji) is still one key, on every device: this code, which like any code
// above 127 types nothing.
inline constexpr unsigned char cp437_stand_in = 0xFE;

// The code, 128 to 255, whose glyph is the character `ch` beyond ASCII, as
// the PC's keyboard gives it; cp437_stand_in when code page 437 has no such
// character.
unsigned char cp437_from_unicode(char32_t ch);

// A plain ASCII stand-in for terminals without Unicode.
char cp437_to_ascii(unsigned char code);

}  // namespace dunax
