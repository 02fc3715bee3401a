/*
 * Fits a conductivity and an effective field to a measured radial, then writes "# key: value"
 * summary lines followed by the table's own rows with three columns added. run_fit reads the
 * table, settles the fitted range, picks the points inside it and fits those; the summary and the
 * rows are built from that one fit. Both go out in a single write after the fit has succeeded, so
 * a run without a fit leaves `out` untouched. The plot is handed back in the outcome, not written
 * here.
 */
#include "records/fit-run.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/field-shape.h"
#include "fit/fit-plot.h"
#include "fit/fit-texts.h"
#include "fit/radial-fit.h"
#include "records/cell-number.h"
#include "records/csv.h"
#include "row/row.h"

namespace dunax {
namespace {

// The fitted distance range: the options', read by the distance's cell, or
// the radial's own.
std::optional<DistanceSpan> fitted_span(const FitCommand& command, const RadialConstants& radial, Unit unit,
                                        ByteSink& errors) {
  // Starting from the default span lets either option be given alone: the other end keeps its
  // default.
  DistanceSpan span = default_fitted_span(radial, distance_range(unit).longest);
  const char* unit_text = unit == Unit::kilometres ? "km" : "mi";
  for (auto [text, end, name] :
       {std::tuple{&command.from, &span.from, "--from"}, std::tuple{&command.to, &span.to, "--to"}}) {
    if (!*text) continue;
    std::string error;
    // The option's name stands where a column's would, so the message reads: --from "abc" is not a
    // number. The first bad option ends the run, before the other is read.
    const std::optional<double> v = read_cell_number(name, **text, dist_cell(unit), unit_text, error);
    if (!v) {
      errors.write("dunax: " + error + "\n");
      return std::nullopt;
    }
    *end = *v;
  }
  // Tested once both ends are settled, since a single option can cross the other end's default:
  // --from 50 against a default end of 40 is refused. Equal ends are refused too.
  if (!(span.from < span.to)) {
    errors.write("dunax: the fitted range is empty: --from lies at or beyond --to\n");
    return std::nullopt;
  }
  return span;
}

std::string span_text(const DistanceSpan& span) {
  return number_text(span.from, NumberStyle::six_digits) + ".." + number_text(span.to, NumberStyle::six_digits);
}

std::string summary(const RadialFit& fit, const RadialTable& table, const RadialConstants& radial,
                    const DistanceSpan& span, std::string_view line_end) {
  // 1 mi is 1.609344 km: the inverse-distance field at 1 mi is that at 1 km over it.
  const double other = table.unit == Unit::kilometres ? fit.effective / kdist_english : fit.effective * kdist_english;
  // The same keys come out in the same order for every fit; second_minimum keeps its line with an
  // empty value when there is none.
  const std::pair<const char*, std::string> lines[] = {
      {"sigma", significant(fit.sigma, value_digits)},
      {"sigma_68", interval_text(fit.sigma_68)},
      {"effective", significant(fit.effective, value_digits)},
      {"effective_68",
       significant(fit.effective_68.low, interval_digits) + ".." + significant(fit.effective_68.high, interval_digits)},
      {"effective_other_unit", significant(other, value_digits)},
      {"rms_db", significant(fit.rms_db, 3)},
      {"max_residual_db", significant(fit.max_residual_db, 3)},
      {"points_fitted", std::to_string(fit.points_fitted)},
      {"earth", radial.earth == Earth::flat ? "flat" : "smooth"},
      {"epsilon", number_text(table.epsilon, NumberStyle::six_digits)},
      {"freq", number_text(table.freq, NumberStyle::six_digits)},
      {"units", table.unit == Unit::kilometres ? "K" : "M"},
      {"range", span_text(span)},
      {"second_minimum", fit.second_minimum ? significant(*fit.second_minimum, value_digits) : ""},
  };
  std::string text;
  for (const auto& [key, value] : lines) (((text += "# ") += key) += ": ").append(value).append(line_end);
  return text;
}

// One CSV line of the fields given.
std::string csv_line(const std::vector<std::string>& fields, std::string_view line_end) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    append_csv_field(line, fields[i]);
  }
  return line.append(line_end);
}

// Every row of the table comes out, in its order. One without a point gets two empty cells and
// "0"; one outside the span still gets its fitted field and residual, and only the last column
// tells that the fit did not use it.
std::string rows_text(const RadialTable& table, const RadialConstants& radial, const RadialFit& fit,
                      const DistanceSpan& span, const FitCommand& command) {
  std::vector<std::string> header = table.header;
  header.insert(header.end(), {"fitted_field", "residual_db", "fitted"});
  std::string text = csv_line(header, command.line_end);
  for (const RadialRow& row : table.rows) {
    std::vector<std::string> fields = row.fields;
    std::string fitted_field, residual, fitted = "0";
    if (row.point) {
      const double dist = row.point->dist;
      // Asked for one distance at a time, so that a distance without a fitted field blanks this
      // row's two cells and no others.
      if (const auto f = fitted_fields(radial, fit.sigma, fit.effective, std::span(&dist, 1))) {
        fitted_field = number_text((*f)[0], command.style);
        // Positive where the measured field is above the fitted one: 2 against 1 gives 20
        // log10(2), about 6.02 dB.
        residual = number_text(20.0 * std::log10(row.point->field / (*f)[0]), command.style);
      }
      if (span.holds(dist)) fitted = "1";
    }
    fields.insert(fields.end(), {fitted_field, residual, fitted});
    text += csv_line(fields, command.line_end);
  }
  return text;
}

}  // namespace

FitOutcome run_fit(std::span<const std::string> names, const FitCommand& command, const SourceOpener& open,
                   ByteSink& out, ByteSink& errors) {
  const RadialTable table = read_radial(names, command.constants, open, errors);
  // Only a usage error stops the run here; a table with failed rows goes on to the fit, and its
  // status is returned with the result.
  if (table.status == batch_usage_error) return {batch_usage_error, false, {}};
  const RadialConstants radial{command.earth, table.freq, table.epsilon, kdist(table.unit)};
  const std::optional<DistanceSpan> span = fitted_span(command, radial, table.unit, errors);
  if (!span) return {batch_usage_error, false, {}};

  // `fitted` runs parallel to `points`: entry i tells whether point i lies in the span. The fit
  // sees only `fitted_points`, while the plot takes all points with their flags.
  std::vector<MeasuredPoint> points, fitted_points;
  std::vector<bool> fitted;
  for (const RadialRow& row : table.rows) {
    if (!row.point) continue;
    points.push_back(*row.point);
    fitted.push_back(span->holds(row.point->dist));
    if (fitted.back()) fitted_points.push_back(*row.point);
  }
  const std::string range = span_text(*span) + (table.unit == Unit::kilometres ? " km" : " mi");
  const auto no_fit = [&](const std::string& why) {
    errors.write("dunax: " + why + "\n");
    return FitOutcome{batch_row_failed, false, {}};
  };
  // A table with no points at all passes this test and is reported by the next one, as 0 points.
  // That one counts points inside the range: ten measured with two inside are still refused.
  if (!points.empty() && fitted_points.empty()) return no_fit("every point lies outside the fitted range " + range);
  if (fitted_points.size() < 3)
    return no_fit(std::to_string(fitted_points.size()) + " points in the fitted range " + range +
                  ": a fit needs at least 3");
  const std::optional<RadialFit> fit =
      fit_radial(radial, fitted_points, {.sigma = table.sigma, .effective = table.effective});
  if (!fit) return no_fit("no conductivity gives these distances an attenuation");

  FitOutcome outcome{table.status, false, {}};
  // A failed write sets only `output_failed`: the status stays the table's, and a plot asked for
  // is still drawn.
  outcome.output_failed = !out.write(summary(*fit, table, radial, *span, command.line_end) +
                                     rows_text(table, radial, *fit, *span, command));
  if (command.plot) {
    std::string title = "dunax --fit";
    for (const std::string& name : names) title += " " + name;
    outcome.svg =
        fit_plot_svg({radial, table.unit == Unit::kilometres ? "km" : "mi", points, fitted, *span, *fit, title});
  }
  return outcome;
}

}  // namespace dunax
