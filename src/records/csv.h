// Comma-separated values as RFC 4180 has them and as spreadsheets and
// Python's csv module write them: fields quoted or not, doubled quotes,
// commas and line breaks inside quotes, CRLF or LF, a UTF-8 byte-order mark,
// blank lines, a last line without its line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/bytes.h"

namespace dunax {

// The longest record read, its line ends included: a longer one is an error
// for its line, never unbounded memory.
inline constexpr std::size_t csv_record_limit = 4096;

struct CsvRecord {
  std::vector<std::string> fields;
  long line = 0;        // the line it starts on, from 1
  std::string problem;  // why its fields cannot be trusted, or empty
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source) : source_(source) {}
  // The next record, blank lines skipped; false at the end of the input.
  bool next(CsvRecord& record);

 private:
  int peek();
  int get();
  bool at_line_end(int c);
  void read_field(CsvRecord& record, std::string& field);
  void skip_byte_order_mark();
  void skip_to_line_end();

  ByteSource& source_;
  char buffer_[65536];
  std::size_t position_ = 0, filled_ = 0;
  bool started_ = false;  // the byte-order mark has been looked for
  long line_ = 1;
  std::size_t record_bytes_ = 0;
};

// Appends `field` to `line`, quoted where it holds a comma, a quote or a line
// break (its quotes doubled), so that a reader gives it back as it is.
void append_csv_field(std::string& line, std::string_view field);

}  // namespace dunax
