/*
 * Builds the log's line for a row shown on the screen: the run, pass and row number, then the
 * record from append_record. The row is solved again here from its inputs, through the caller's
 * path cache.
 */
#include "records/shown-row-record.h"

#include <cstdio>
#include <ctime>
#include <random>

#include "records/row-record.h"

namespace dunax {

std::string shown_row_line(const ShownRow& shown, AttenuationFn attenuation, SmoothPathCache& paths) {
  const RowInputs& in = shown.row.inputs;
  // The inputs are written so that they read back as the same doubles, while the results get six
  // digits.
  const auto typed = [](double v) { return number_text(v, NumberStyle::full_precision); };
  const RecordInputs inputs = {in.mode == Mode::field ? "G" : "E",
                               in.unit == Unit::kilometres ? "K" : "M",
                               std::string(shown.label),
                               typed(in.freq),
                               typed(in.eff_fld),
                               typed(in.sigma),
                               typed(in.epsilon),
                               typed(in.dist),
                               typed(in.field)};
  std::string line = run_id() + ',' + std::to_string(shown.pass) + ',' + std::to_string(shown.number) + ',';
  append_record(line, inputs, in.mode, solve_row(in, attenuation, paths), NumberStyle::six_digits);
  return line;
}

std::string shown_row_header() { return record_header(true); }

// The start time in UTC and a random number: two runs that share a log, even
// started in the same second, are told apart.
const std::string& run_id() {
  // Made at the first call and then kept, so that all rows of one run carry the same id.
  static const std::string id = [] {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[40];
    std::random_device random;
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // Written over strftime's terminator. The mask keeps 16 bits, so the suffix is a dash and four
    // hex digits.
    std::snprintf(text + n, sizeof text - n, "-%04x", static_cast<unsigned>(random() & 0xFFFFU));
    return std::string(text);
  }();
  return id;
}

}  // namespace dunax
