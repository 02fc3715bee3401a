#include "records/shown-row-record.h"

#include "records/row-record.h"

namespace dunax {

std::string shown_row_line(const ShownRow& shown, AttenuationFn attenuation, SmoothPathCache& paths) {
  const RowInputs& in = shown.row.inputs;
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
  std::string line = std::to_string(shown.pass) + ',' + std::to_string(shown.number) + ',';
  append_record(line, inputs, in.mode, solve_row(in, attenuation, paths), NumberStyle::six_digits);
  return line;
}

std::string shown_row_header() { return record_header(true); }

}  // namespace dunax
