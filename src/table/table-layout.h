// Where the table's cells stand and the line that frames the table: the
// header above it and the bottom border under every row share them.
#pragma once

namespace dunax {

// The left bar of each cell; a cell's right bar is the next cell's left bar,
// and the last cell ends with the bar at column 66.
inline constexpr int freq_column = 2;
inline constexpr int eff_fld_column = 12;
inline constexpr int sigma_column = 22;
inline constexpr int epsilon_column = 32;
inline constexpr int dist_column = 42;
inline constexpr int field_column = 53;
// Between the distance and its right bar: a distance beyond the flat earth.
inline constexpr int flat_earth_marker_column = 52;

inline constexpr char border_line[] = " +---------+---------+---------+---------+----------+------------+";

// The screen rows of the table's 15 rows.
inline constexpr int first_line = 10;
inline constexpr int last_line = 24;

}  // namespace dunax
