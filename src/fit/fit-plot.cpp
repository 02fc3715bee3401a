#include "fit/fit-plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "fit/field-shape.h"
#include "fit/fit-texts.h"
#include "svg/svg-writer.h"

namespace dunax {
namespace {

constexpr double width = 760, height = 520;
constexpr double left = 80, right = width - 80, top = 70, bottom = height - 60;
constexpr int curve_samples = 120;
constexpr double db_microvolt_per_mv = 60.0;  // 1 mV/m is 60 dBµV/m

constexpr char style_sheet[] =
    "text { font-family: sans-serif; font-size: 12px; fill: #222; }\n"
    ".title { font-size: 15px; font-weight: bold; }\n"
    ".frame { fill: none; stroke: #222; stroke-width: 1; }\n"
    ".grid { stroke: #ccc; stroke-width: 0.5; }\n"
    ".decade { stroke: #999; stroke-width: 0.8; }\n"
    ".range { stroke: #2a7; stroke-width: 1; stroke-dasharray: 2,3; }\n"
    ".fit { fill: none; stroke: #c22; stroke-width: 1.8; }\n"
    ".interval-end { fill: none; stroke: #c22; stroke-width: 1; stroke-dasharray: 6,4; }\n"
    ".measured { stroke: #124; stroke-width: 1.2; }\n"
    ".fitted { fill: #124; }\n"
    ".outside { fill: #fff; }\n";

// Whole decades around [low, high].
struct Decades {
  double low, high;
};

Decades decades_around(double low, double high) {
  Decades d{std::floor(std::log10(low)), std::ceil(std::log10(high))};
  if (d.high <= d.low) d.high = d.low + 1;
  return d;
}

struct Axes {
  Decades distance, field;
  double x(double dist) const {
    return left + (std::log10(dist) - distance.low) / (distance.high - distance.low) * (right - left);
  }
  double y(double mv) const {
    return bottom - (std::log10(mv) - field.low) / (field.high - field.low) * (bottom - top);
  }
};

std::string decade_text(double exponent) { return significant(std::pow(10.0, exponent), 1); }

void draw_distance_axis(SvgWriter& svg, const Axes& axes, const char* unit) {
  for (double e = axes.distance.low; e <= axes.distance.high; ++e) {
    for (int m = 1; m < 10 && e + std::log10(m) <= axes.distance.high; ++m) {
      const double x = axes.x(m * std::pow(10.0, e));
      svg.line(x, top, x, bottom, m == 1 ? "decade" : "grid");
    }
    svg.text(axes.x(std::pow(10.0, e)), bottom + 18, decade_text(e), "tick", "middle");
  }
  svg.text((left + right) / 2, bottom + 42, std::string("distance, ") + unit, "axis-title", "middle");
}

void draw_field_axes(SvgWriter& svg, const Axes& axes) {
  for (double e = axes.field.low; e <= axes.field.high; ++e) {
    for (int m = 1; m < 10 && e + std::log10(m) <= axes.field.high; ++m) {
      const double y = axes.y(m * std::pow(10.0, e));
      svg.line(left, y, right, y, m == 1 ? "decade" : "grid");
    }
    svg.text(left - 6, axes.y(std::pow(10.0, e)) + 4, decade_text(e), "tick", "end");
  }
  const double db_low = 20 * axes.field.low + db_microvolt_per_mv, db_high = 20 * axes.field.high + db_microvolt_per_mv;
  const double step = db_high - db_low > 100 ? 20 : 10;
  for (double db = std::ceil(db_low / step) * step; db <= db_high; db += step) {
    const double y = axes.y(std::pow(10.0, (db - db_microvolt_per_mv) / 20));
    svg.line(right, y, right + 5, y, "frame");
    svg.text(right + 8, y + 4, significant(db, 1), "tick", "start");
  }
  svg.text(left - 50, (top + bottom) / 2, "field, mV/m", "axis-title", "middle",
           {{"transform", "rotate(-90 " + svg_number(left - 50) + " " + svg_number((top + bottom) / 2) + ")"}});
  svg.text(right + 55, (top + bottom) / 2, "dBµV/m", "axis-title", "middle",
           {{"transform", "rotate(90 " + svg_number(right + 55) + " " + svg_number((top + bottom) / 2) + ")"}});
}

std::vector<double> curve_distances(const Axes& axes) {
  std::vector<double> dists;
  for (int i = 0; i < curve_samples; ++i) {
    const double e = axes.distance.low + (axes.distance.high - axes.distance.low) * i / (curve_samples - 1.0);
    dists.push_back(std::pow(10.0, e));
  }
  return dists;
}

void draw_curve(SvgWriter& svg, const FitPlot& plot, const Axes& axes, double sigma, double effective,
                const char* css_class) {
  const std::vector<double> dists = curve_distances(axes);
  const std::optional<std::vector<double>> fields = fitted_fields(plot.radial, sigma, effective, dists);
  if (!fields) return;
  std::vector<std::pair<double, double>> points;
  const double lowest = std::pow(10.0, axes.field.low), highest = std::pow(10.0, axes.field.high);
  for (std::size_t i = 0; i < dists.size(); ++i)  // a falling curve: the part inside the plot is one piece
    if ((*fields)[i] >= lowest && (*fields)[i] <= highest) points.emplace_back(axes.x(dists[i]), axes.y((*fields)[i]));
  svg.polyline(
      points, css_class,
      {{"data-sigma", significant(sigma, value_digits)}, {"data-effective", significant(effective, value_digits)}});
}

std::string nine_digits(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

void draw_points(SvgWriter& svg, const FitPlot& plot, const Axes& axes) {
  for (std::size_t i = 0; i < plot.points.size(); ++i) {
    const MeasuredPoint& p = plot.points[i];
    svg.circle(axes.x(p.dist), axes.y(p.field), 3.5, plot.fitted[i] ? "measured fitted" : "measured outside",
               {{"data-distance", nine_digits(p.dist)}, {"data-field", nine_digits(p.field)}});
  }
}

void draw_texts(SvgWriter& svg, const FitPlot& plot) {
  const RadialFit& f = plot.fit;
  svg.text(left, 20, plot.title, "title");
  const std::string earth = plot.radial.earth == Earth::flat ? "flat earth" : "smooth earth";
  svg.text(left, 38,
           "σ " + significant(f.sigma, value_digits) + " mmho/m (68 %: " + interval_text(f.sigma_68) + "), E0 " +
               significant(f.effective, value_digits) + " mV/m at 1 " + plot.unit +
               " (68 %: " + interval_text(f.effective_68) + ")",
           "summary");
  svg.text(left, 54,
           significant(plot.radial.freq, 4) + " MHz, ε " + significant(plot.radial.epsilon, 3) + ", " + earth +
               ", RMS " + significant(f.rms_db, 2) + " dB over " + std::to_string(f.points_fitted) + " points",
           "summary");
  svg.text(right, 20, "● fitted  ○ not fitted  — fit  - - 68 % ends", "summary", "end");
}

Axes axes_of(const FitPlot& plot) {
  double d_low = plot.span.from, d_high = plot.span.to, f_low = std::numeric_limits<double>::infinity(), f_high = 0;
  for (const MeasuredPoint& p : plot.points) {
    d_low = std::min(d_low, p.dist), d_high = std::max(d_high, p.dist);
    f_low = std::min(f_low, p.field), f_high = std::max(f_high, p.field);
  }
  return {decades_around(d_low, d_high), decades_around(f_low, f_high)};
}

}  // namespace

std::string fit_plot_svg(const FitPlot& plot) {
  const Axes axes = axes_of(plot);
  SvgWriter svg{width, height, style_sheet};
  const auto decades = [](const Decades& d) { return significant(d.low, 3) + " " + significant(d.high, 3); };
  svg.open_group("axes", {{"data-left", svg_number(left)},
                          {"data-right", svg_number(right)},
                          {"data-top", svg_number(top)},
                          {"data-bottom", svg_number(bottom)},
                          {"data-log-distance", decades(axes.distance)},
                          {"data-log-field", decades(axes.field)}});
  draw_distance_axis(svg, axes, plot.unit);
  draw_field_axes(svg, axes);
  svg.close_group();
  svg.line(left, top, right, top, "frame");
  svg.line(left, bottom, right, bottom, "frame");
  svg.line(left, top, left, bottom, "frame");
  svg.line(right, top, right, bottom, "frame");
  for (const double d : {plot.span.from, plot.span.to}) svg.line(axes.x(d), top, axes.x(d), bottom, "range");
  const RadialFit& f = plot.fit;
  draw_curve(svg, plot, axes, f.sigma_68.low, f.effective_at_low, "interval-end");
  draw_curve(svg, plot, axes, f.sigma_68.high, f.effective_at_high, "interval-end");
  draw_curve(svg, plot, axes, f.sigma, f.effective, "fit");
  draw_points(svg, plot, axes);
  draw_texts(svg, plot);
  return svg.finish();
}

}  // namespace dunax
