#include "records/csv.h"

namespace dunax {
namespace {

constexpr int end_of_bytes = -1;

}  // namespace

int CsvReader::peek() {
  if (position_ == filled_) {
    filled_ = source_.read(buffer_, sizeof buffer_);
    position_ = 0;
    if (filled_ == 0) return end_of_bytes;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::get() {
  const int c = peek();
  if (c != end_of_bytes) {
    ++position_;
    ++record_bytes_;
  }
  return c;
}

// Takes a line end when c starts one, counted as an editor shows it: LF, CR
// LF and CR CR LF are one line end, a CR alone is one.
bool CsvReader::at_line_end(int c) {
  if (c == '\n') {
    ++line_;
    return true;
  }
  if (c != '\r') return false;
  long ends = 1;
  for (; peek() == '\r'; ++ends) get();
  if (peek() == '\n') {
    get();
    ends = 1;
  }
  line_ += ends;
  return true;
}

void CsvReader::skip_byte_order_mark() {
  static constexpr std::string_view mark = "\xEF\xBB\xBF";
  while (filled_ < mark.size()) {
    const std::size_t got = source_.read(buffer_ + filled_, sizeof buffer_ - filled_);
    if (got == 0) break;
    filled_ += got;
  }
  if (std::string_view(buffer_, filled_).starts_with(mark)) position_ = mark.size();
}

// One field, up to the comma or the line end after it (left to be read),
// kept while the record is within its limit and read to its end beyond it;
// true when the input ends inside its quotes.
bool CsvReader::read_field(std::string& field) {
  bool quoted = peek() == '"';
  if (quoted) {
    get();
    quote_line_ = line_;
  }
  for (;;) {
    const int c = peek();
    if (c == end_of_bytes) return quoted;
    if (!quoted && (c == ',' || c == '\n' || c == '\r')) return false;
    get();
    if (c == '"' && quoted) {
      if (peek() != '"') {
        quoted = false;  // what follows the closing quote joins the field
        if (line_ > quote_line_ && spanning_.first == 0) spanning_ = {quote_line_, line_};
        continue;
      }
      get();
    } else if (c == '\n' || (c == '\r' && peek() != '\n' && peek() != '\r')) {
      ++line_;                              // a line break inside quotes
      if (peek() == end_of_bytes) --line_;  // the last line's own end
    }
    if (record_bytes_ <= csv_record_limit) field.push_back(static_cast<char>(c));
  }
}

// Why a record read to its end cannot be trusted: a quote the input ends in,
// or more bytes than are kept. Each names the lines it takes in, so that no
// line goes without a word.
void CsvReader::end_record(CsvRecord& record, bool in_quotes, long last_line) {
  last_line_ = last_line;
  record.last_line = last_line;
  record.spanning_quote = spanning_;
  const auto lines = [](long first, long last) {
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
  };
  if (in_quotes) {
    record.problem = "the quote opened on line " + std::to_string(quote_line_) + " is never closed";
    if (last_line > quote_line_) record.problem += ": it takes in " + lines(quote_line_ + 1, last_line);
    return;
  }
  if (record_bytes_ <= csv_record_limit) return;
  const std::string limit = "longer than " + std::to_string(csv_record_limit) + " bytes";
  if (last_line == record.line) {
    record.problem = "the line is " + limit;
  } else {
    record.problem = lines(record.line, last_line) + " are one record, " + limit;
    if (spanning_.first != 0)
      record.problem += ": the quote opened on line " + std::to_string(spanning_.first) + " closes on line " +
                        std::to_string(spanning_.second);
  }
}

bool CsvReader::next(CsvRecord& record) {
  if (!started_) {
    started_ = true;
    skip_byte_order_mark();
  }
  // Blank lines before the record.
  for (int c = peek(); c == '\n' || c == '\r'; c = peek()) at_line_end(get());
  if (peek() == end_of_bytes) return false;

  record.fields.clear();
  record.problem.clear();
  record.line = line_;
  record_bytes_ = 0;
  spanning_ = {0, 0};
  for (;;) {
    const bool in_quotes = read_field(record.fields.emplace_back());
    const long last_line = line_;
    const int c = get();
    if (c == ',') continue;
    if (read_error() != 0) return false;  // a record cut short by a failed read is no record
    if (c == end_of_bytes || at_line_end(c)) {
      end_record(record, in_quotes, last_line);
      return true;
    }
  }
}

void append_csv_field(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (const char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace dunax
