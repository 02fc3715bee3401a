#include "svg/svg-writer.h"

#include <gtest/gtest.h>

namespace dunax {
namespace {

TEST(SvgWriter, WritesEachElementWithItsClassAndAttributes) {
  SvgWriter svg{200, 100, ".a { fill: red; }\n"};
  svg.line(0, 1.5, 10, 20, "grid");
  svg.polyline({{1, 2}, {3.25, 4}}, "fit", {{"data-sigma", "8"}});
  svg.circle(5, 6, 3.5, "measured fitted", {{"data-distance", "1.5"}});
  svg.open_group("axes", {{"data-left", "80.00"}});
  svg.text(7, 8, "σ < 5 & \"x\"", "tick", "end");
  svg.close_group();
  const std::string text = svg.finish();
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(text.find("viewBox=\"0 0 200.00 100.00\""), std::string::npos);
  EXPECT_NE(text.find("<style>\n.a { fill: red; }\n</style>"), std::string::npos);
  EXPECT_NE(text.find("<line x1=\"0.00\" y1=\"1.50\" x2=\"10.00\" y2=\"20.00\" class=\"grid\"/>"), std::string::npos);
  EXPECT_NE(text.find("<polyline points=\"1.00,2.00 3.25,4.00\" class=\"fit\" data-sigma=\"8\"/>"), std::string::npos);
  EXPECT_NE(text.find("<circle cx=\"5.00\" cy=\"6.00\" r=\"3.50\" class=\"measured fitted\" data-distance=\"1.5\"/>"),
            std::string::npos);
  EXPECT_NE(text.find("<g id=\"axes\" data-left=\"80.00\">\n<text x=\"7.00\" y=\"8.00\" text-anchor=\"end\" "
                      "class=\"tick\">σ &lt; 5 &amp; &quot;x&quot;</text>\n</g>\n</svg>\n"),
            std::string::npos);
}

TEST(SvgWriter, AnEmptyPolylineIsLeftOut) {
  SvgWriter svg{10, 10, ""};
  svg.polyline({}, "fit");
  EXPECT_EQ(svg.finish().find("polyline"), std::string::npos);
}

}  // namespace
}  // namespace dunax
