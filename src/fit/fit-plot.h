// The plot of a fitted radial as SVG text: the measured points, the fitted
// curve and the curves of the conductivity interval's two ends, over log-log
// axes of distance and field in mV/m, with a dBµV/m scale beside the field's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "fit/radial-fit.h"

namespace dunax {

struct FitPlot {
  RadialConstants radial;
  const char* unit;  // "km" or "mi"
  std::span<const MeasuredPoint> points;
  std::vector<bool> fitted;  // whether each point lies in the fitted range
  DistanceSpan span;         // the fitted range
  RadialFit fit;
  std::string title;
};

// The document. The measured points are circles of class "measured" and
// "fitted" or "outside", each with its data-distance and data-field; the
// curves are polylines of class "fit" and "interval-end"; the group "axes"
// gives the plot area (data-left, data-right, data-top, data-bottom) and the
// decades it spans (data-log-distance and data-log-field, "LOW HIGH"), from
// which a reader maps a point back to its values.
std::string fit_plot_svg(const FitPlot& plot);

}  // namespace dunax
