// The key boxes at the right edge of the screen, and the date beside the label.
#pragma once

namespace dunax {

void menu_1();  // the data-entry key box, rows 5 to 9
void menu_2();  // the after-row key box, rows 5 to 10; the cursor is left inside "[ ]"
void do_day();  // today's date as MM/DD/YYYY at column 70 of row 4

}  // namespace dunax
