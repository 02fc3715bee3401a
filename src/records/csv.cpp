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

// Takes a line end (LF, CRLF or a lone CR) when c starts one.
bool CsvReader::at_line_end(int c) {
  if (c == '\r' && peek() == '\n') get();
  if (c != '\n' && c != '\r') return false;
  ++line_;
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

void CsvReader::skip_to_line_end() {
  for (int c = get(); c != end_of_bytes && !at_line_end(c); c = get()) {
  }
}

// One field, up to the comma or the line end after it (left to be read).
void CsvReader::read_field(CsvRecord& record, std::string& field) {
  bool quoted = peek() == '"';
  if (quoted) get();
  for (;;) {
    const int c = peek();
    if (c == end_of_bytes) {
      if (quoted) record.problem = "a quoted field is not closed";
      return;
    }
    if (!quoted && (c == ',' || c == '\n' || c == '\r')) return;
    if (record_bytes_ >= csv_record_limit) {
      record.problem = "the line is longer than " + std::to_string(csv_record_limit) + " bytes";
      return;
    }
    get();
    if (c == '"' && quoted) {
      if (peek() != '"') {
        quoted = false;  // what follows the closing quote joins the field
        continue;
      }
      get();
    } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
      ++line_;  // a line break inside quotes
    }
    field.push_back(static_cast<char>(c));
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
  for (;;) {
    record.fields.emplace_back();
    read_field(record, record.fields.back());
    if (!record.problem.empty()) {
      skip_to_line_end();
      return true;
    }
    const int c = get();
    if (c == ',') continue;
    if (c == end_of_bytes || at_line_end(c)) return true;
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
