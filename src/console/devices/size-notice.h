// What a device shows instead of the screen while its window is smaller than
// the 80 x 25 the program draws on; Ctrl-C still ends the program then.
#pragma once

namespace dunax {

inline constexpr const char* size_notice[] = {
    "DUNAX needs a terminal of at least 80 x 25.",
    "Make this one larger to go on;",
    "Ctrl-C ends the program.",
};

}  // namespace dunax
