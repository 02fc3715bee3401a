// Comma-separated values as RFC 4180 has them and as spreadsheets and
// Python's csv module write them: fields quoted or not, doubled quotes,
// commas and line breaks inside quotes, CRLF or LF, a UTF-8 byte-order mark,
// blank lines, a last line without its line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/bytes.h"

namespace dunax {

// The longest record kept, its line ends included: a longer one is an error
// for its lines, read to its real end but never held in memory.
inline constexpr std::size_t csv_record_limit = 4096;

struct CsvRecord {
  std::vector<std::string> fields;
  long line = 0;        // the line it starts on, from 1
  long last_line = 0;   // the line it ends on
  std::string problem;  // why its fields cannot be trusted, or empty
  // Where its first quoted field over several lines opens and closes, or 0, 0.
  std::pair<long, long> spanning_quote{};
};

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source) : source_(source) {}
  // The next record, blank lines skipped; false at the end of the input and
  // after a failed read, which drops the record it cut short.
  bool next(CsvRecord& record);
  // The errno of a read that ended the input early, or 0.
  int read_error() const { return source_.read_error(); }
  // The last line of the last record given, or 0.
  long last_line() const { return last_line_; }

 private:
  int peek();
  int get();
  bool at_line_end(int c);
  bool read_field(std::string& field);
  void skip_byte_order_mark();
  void end_record(CsvRecord& record, bool in_quotes, long last_line);

  ByteSource& source_;
  char buffer_[65536];
  std::size_t position_ = 0, filled_ = 0;
  bool started_ = false;  // the byte-order mark has been looked for
  long line_ = 1;
  long last_line_ = 0;
  long quote_line_ = 0;               // where the quoted field being read opened
  std::pair<long, long> spanning_{};  // the record's first quote over lines: where it opens and closes
  std::size_t record_bytes_ = 0;
};

// Appends `field` to `line`, quoted where it holds a comma, a quote or a line
// break (its quotes doubled), so that a reader gives it back as it is.
void append_csv_field(std::string& line, std::string_view field);

}  // namespace dunax
