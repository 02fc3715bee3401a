// The help pager: four pages over the whole screen, then the screen and the
// cursor exactly as they were.
#pragma once

namespace dunax {

void help();
void page(int pg);  // draws page pg (0 to 3) over the whole screen, cursor hidden

}  // namespace dunax
