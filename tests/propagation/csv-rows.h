// The rows of a table of numbers kept as CSV text, its header line skipped.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace dunax::testing {

inline std::vector<std::vector<double>> csv_rows(const char* text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines{text};
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::vector<double> row;
    std::istringstream cells{line};
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(std::strtod(cell.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace dunax::testing
