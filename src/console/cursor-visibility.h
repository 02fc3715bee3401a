// Hiding and showing the text cursor through bit 5 of its shape's start
// line; the scan lines themselves are never changed, and nothing is counted.
#pragma once

namespace dunax {

void curoff();
void curon();

}  // namespace dunax
