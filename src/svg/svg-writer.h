// A plain SVG document built element by element: coordinates in user units
// from the top left, the styles named by class in one style sheet.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dunax {

// An attribute added to an element as it is: data-* values for a reader.
using SvgAttribute = std::pair<std::string, std::string>;

class SvgWriter {
 public:
  // A document width by height user units, its style sheet's rules given whole.
  SvgWriter(double width, double height, std::string_view style_sheet);

  void line(double x1, double y1, double x2, double y2, std::string_view css_class);
  void polyline(const std::vector<std::pair<double, double>>& points, std::string_view css_class,
                const std::vector<SvgAttribute>& attributes = {});
  void circle(double x, double y, double r, std::string_view css_class,
              const std::vector<SvgAttribute>& attributes = {});
  // anchor: "start", "middle" or "end".
  void text(double x, double y, std::string_view content, std::string_view css_class, std::string_view anchor = "start",
            const std::vector<SvgAttribute>& attributes = {});
  void open_group(std::string_view id, const std::vector<SvgAttribute>& attributes = {});
  void close_group();

  // The document, closed.
  std::string finish();

 private:
  // "<NAME" and its attributes: the element's geometry, its class, the rest.
  void open_element(std::string_view name, const std::vector<SvgAttribute>& geometry, std::string_view css_class,
                    const std::vector<SvgAttribute>& attributes);

  std::string text_;
};

// A number as SVG coordinates take it: two decimals, no exponent.
std::string svg_number(double v);

// Text with &, < and > (and " in attributes) as XML writes them.
std::string xml_escaped(std::string_view text);

}  // namespace dunax
