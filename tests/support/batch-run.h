// The batch run in the test's memory: tables given as texts, the output and
// the errors read back.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "propagation/sections.h"
#include "records/batch.h"

namespace dunax::testing {

// Gives its text a few bytes at a time, as a pipe may.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text, std::size_t chunk = 7) : text_(std::move(text)), chunk_(chunk) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, text_.size() - at_});
    text_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

class TextSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

struct BatchRun {
  std::string out, err;
  BatchOutcome outcome{};
};

// Opens the named tables' texts; a name not among them cannot be opened.
inline SourceOpener opener_of(const std::map<std::string, std::string>& tables) {
  return [&tables](const std::string& name, std::string& why_not) -> std::unique_ptr<ByteSource> {
    const auto table = tables.find(name);
    if (table == tables.end()) {
      why_not = "No such file or directory";
      return nullptr;
    }
    return std::make_unique<TextSource>(table->second);
  };
}

// Runs the batch on the named tables.
inline BatchRun run_batch_on(const std::map<std::string, std::string>& tables, const std::vector<std::string>& names,
                             NumberStyle style = NumberStyle::six_digits) {
  const SourceOpener open = opener_of(tables);
  TextSink out, err;
  BatchRun run;
  run.outcome = run_batch(names, {style, "\n"}, open, out, err);
  run.out = out.text;
  run.err = err.text;
  return run;
}

// One table on standard input.
inline BatchRun run_batch_on(const std::string& table, NumberStyle style = NumberStyle::six_digits) {
  return run_batch_on({{"-", table}}, {}, style);
}

// One table on standard input, with these options.
inline BatchRun run_batch_with(const std::string& table, const BatchOptions& options) {
  const std::map<std::string, std::string> tables = {{"-", table}};
  TextSink out, err;
  BatchRun run;
  run.outcome = run_batch({}, options, opener_of(tables), out, err);
  run.out = out.text;
  run.err = err.text;
  return run;
}

// The records of a CSV text, each as its column names' values.
inline std::vector<std::map<std::string, std::string>> records_of(const std::string& csv) {
  TextSource source(csv);
  CsvReader reader(source);
  CsvRecord header, record;
  std::vector<std::map<std::string, std::string>> records;
  if (!reader.next(header)) return records;
  while (reader.next(record)) {
    std::map<std::string, std::string>& r = records.emplace_back();
    for (std::size_t i = 0; i < header.fields.size() && i < record.fields.size(); ++i)
      r[header.fields[i]] = record.fields[i];
  }
  return records;
}

// The worked radial of the mixed rows: 40 km of land, sea to 120 km, then
// land again, as the library and as the batch's sections column take it.
inline const Sections land_sea_land = {{40, {3, 22}}, {120, {5000, 80}}, {open_end, {3, 22}}};
inline constexpr char land_sea_land_text[] = "40:3:22;120:5000:80;*:3:22";
// The header of a table of mixed rows.
inline constexpr char mixed_header[] = "mode,units,freq,effective,distance,field,sections,earth,label\n";

// A record's column read as a number.
inline double number(const std::map<std::string, std::string>& r, const char* column) {
  return std::strtod(r.at(column).c_str(), nullptr);
}

// A list's parts, such as a column of crossings or distances split at ';'.
inline std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace dunax::testing
