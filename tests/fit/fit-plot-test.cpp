/*
 * Fits a noiseless radial, plots it and searches the SVG text for the marks, curves and axis
 * labels. The points reach from 0.5 to 120 km, beyond both ends of the fitted span, so that fitted
 * and outside points both appear.
 */
#include "fit/fit-plot.h"

#include <gtest/gtest.h>

#include <regex>

#include "fit/synthetic-radial.h"

namespace dunax {
namespace {

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FitPlotTest : public ::testing::Test {
 protected:
  const testing::TrueRadial truth{{Earth::flat, 1.0, 15, kdist_metric}, 8, 306};
  const std::vector<MeasuredPoint> points = testing::measured_radial(truth, {0.5, 2, 5, 10, 20, 40, 70, 120});
  const DistanceSpan span{1, 80};
  std::string plot() const {
    std::vector<bool> fitted;
    std::vector<MeasuredPoint> inside;
    // The fit sees the points inside the span alone, while the plot gets all of them with a flag
    // for each, in the same order.
    for (const MeasuredPoint& p : points) {
      fitted.push_back(span.holds(p.dist));
      if (span.holds(p.dist)) inside.push_back(p);
    }
    const RadialFit fit = *fit_radial(truth.constants, inside, {});
    return fit_plot_svg({truth.constants, "km", points, fitted, span, fit, "Radial <N>"});
  }
};

TEST_F(FitPlotTest, EveryPointACircleWithItsValuesFittedOrNot) {
  const std::string svg = plot();
  // The span 1 to 80 holds 2, 5, 10, 20, 40 and 70; 0.5 and 120 lie outside.
  EXPECT_EQ(count(svg, "class=\"measured fitted\""), 6u);
  EXPECT_EQ(count(svg, "class=\"measured outside\""), 2u);
  EXPECT_NE(svg.find("data-distance=\"0.5\" data-field=\""), std::string::npos);
  EXPECT_NE(svg.find("data-distance=\"120\""), std::string::npos);
}

TEST_F(FitPlotTest, TheFitAndTheTwoEndsOfItsIntervalAsCurves) {
  const std::string svg = plot();
  EXPECT_EQ(count(svg, "class=\"fit\""), 1u);
  EXPECT_EQ(count(svg, "class=\"interval-end\""), 2u);
  EXPECT_NE(svg.find("class=\"fit\" data-sigma=\"8\" data-effective=\"306\""), std::string::npos);
}

TEST_F(FitPlotTest, TheAxesSpanWholeDecadesWithTheFieldsDecibelScale) {
  const std::string svg = plot();
  // Powers of ten: 0.5 km needs the decade from 0.1, and 120 km the one up to 1000.
  EXPECT_NE(svg.find("data-log-distance=\"-1 3\""), std::string::npos);
  EXPECT_NE(svg.find(">distance, km</text>"), std::string::npos);
  EXPECT_NE(svg.find(">field, mV/m</text>"), std::string::npos);
  EXPECT_NE(svg.find(">dBµV/m</text>"), std::string::npos);
  // The title's angle brackets must be escaped, or they would read as a tag.
  EXPECT_NE(svg.find(">Radial &lt;N&gt;</text>"), std::string::npos);
  EXPECT_TRUE(std::regex_search(svg, std::regex(">1[0-9]0</text>"))) << "a dBµV/m tick over 100";
}

}  // namespace
}  // namespace dunax
