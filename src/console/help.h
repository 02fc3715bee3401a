// The help pager: four pages over the whole screen, then the screen and the
// cursor exactly as they were.
#pragma once

namespace dunax {

void help();

}  // namespace dunax
