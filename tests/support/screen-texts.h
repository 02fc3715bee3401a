// The texts DUNAX shows, as a user reads them on the screen: what the tests
// expect, written down once, apart from the program's own copies.
#pragma once

namespace dunax::testing {

// Row 1 holds the title and blanks to column 80; row 2 the subtitle and blanks.
inline constexpr char title[] = "DUNAX +++ Flat Earth Ground-wave Field Strength for MF Waves +++";
inline constexpr char subtitle[] = "                 <Based on FCC/OCE RS79-01 & FCC/OET R86-1>";
inline constexpr char mode_prompt[] = " Find <G>round-wave FIELD, <E>ffective Field, <H>elp, or <Q>uit: ";
inline constexpr char unit_prompt[] = " Metric <K>M, English <M>I, <H>elp, or r<S>art: ";
inline constexpr char label_prompt[] = " Label:  ";

// The table header on rows 6 to 9, the bottom border under every row, and the
// note after the border of row 25.
inline constexpr char border[] = " +---------+---------+---------+---------+----------+------------+";
inline constexpr char header_titles[] = " |  Freq.  | Eff.FLD.|CONDCTVTY| Dielect | Distance | FLD Strngth|";
inline constexpr char header_metric[] = " |  <mHz>  |<mv/m@km>|<mmho/ms>| Constnt |  <km>    |  <mv/m>    |";
inline constexpr char header_english[] = " |  <mHz>  |<mv/m@mi>|<mmho/ms>| Constnt |  <mi>    |  <mv/m>    |";
inline constexpr char print_screen_note[] = " <Prt sc>";

// The key boxes, from column 71 of row 5 down.
inline constexpr int box_column = 71;
inline constexpr const char* data_entry_box[] = {"+ ENTER +", "|<DATA> |", "|r<S>trt|", "|<H>elp |", "+-------+"};
inline constexpr const char* after_row_box[] = {"+ PRESS +", "|<ENTER>|", "|<R>edo |",
                                                "|r<S>trt|", "|<H>elp |", "+--[ ]--+"};

// Row 25 of every help page, from column 1; blanks follow it.
inline constexpr char help_footer[] = "PRESS: <ENTER> <\x19> <Pg Dn> <\x18> <Pg Up> <Esc> ";

// The error line of each message, by its number, from column 1; blanks
// follow it to column 80.
inline constexpr const char* message_line[] = {
    "* DATA ERROR: DUNAX  last update: 9/10/91 *",
    "* DATA ERROR: ENTER the FREQuency -- .5 mHz and 2.0 mHz. *",
    "* DATA ERROR: ENTER the EFFECTIVE RADIATED FIELD -- 0.1 to 5000 mv/m@(mi/km). *",
    "* DATA ERROR: ENTER the ground CONDUCTIVITY -- 0.1 to 5000 mmho/ms. *",
    "* DATA ERROR: ENTER the DIELECTRIC CONSTANT -- 1.0 to 100.0. *",
    "* DATA ERROR: ENTER the DISTANCE -- from .1mi/.16km to 1000mi/1609km. *",
    "* DATA ERROR: ENTER the FIELD STRENGTH to find EFFECTIVE RADIATED FIELD. *",
    "* DATA ERROR:   CALCULATION OF NUMERICAL DISTANCE (P) DID NOT CONVERGE!!!  *",
    "* DATA ERROR:   THE DISTANCE EXCEEDS THE FLAT EARTH DISTANCE   *",
};

}  // namespace dunax::testing
