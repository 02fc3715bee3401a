/*
 * Builds an SVG document by appending to one string, text_. The constructor writes the XML
 * declaration, the svg start tag and the style sheet; each drawing call appends its markup, and
 * finish adds the closing svg tag. open_element leaves its tag unclosed, so its callers must end
 * it with "/>" or ">" themselves. Attribute values and text content are escaped on the way in,
 * while names and the style sheet go in as given.
 */
#include "svg/svg-writer.h"

#include <cstdio>

namespace dunax {
namespace {

void append_attribute(std::string& text, std::string_view name, std::string_view value) {
  ((((text += ' ') += name) += "=\"") += xml_escaped(value)) += '"';
}

}  // namespace

// The buffer holds 31 characters and snprintf cuts what is longer, so a number with a sign and up
// to 27 digits before the point comes out whole.
std::string svg_number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An apostrophe can stay as it is, since append_attribute puts values between double quotes.
      default: out += c;
    }
  }
  return out;
}

// The viewBox repeats width and height, so one user unit is one unit of the document's size: 400
// by 300 gives "0 0 400.00 300.00".
SvgWriter::SvgWriter(double width, double height, std::string_view style_sheet) {
  text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  open_element("svg",
               {{"xmlns", "http://www.w3.org/2000/svg"},
                {"version", "1.1"},
                {"width", svg_number(width)},
                {"height", svg_number(height)},
                {"viewBox", "0 0 " + svg_number(width) + " " + svg_number(height)}},
               "", {});
  ((text_ += ">\n<style>\n") += style_sheet) += "</style>\n";
}

// Repeated names are not looked for, and XML forbids the same attribute twice in a tag, so
// attributes must not name a geometry attribute or a class already given.
void SvgWriter::open_element(std::string_view name, const std::vector<SvgAttribute>& geometry,
                             std::string_view css_class, const std::vector<SvgAttribute>& attributes) {
  (text_ += '<') += name;
  for (const auto& [attribute, value] : geometry) append_attribute(text_, attribute, value);
  if (!css_class.empty()) append_attribute(text_, "class", css_class);
  for (const auto& [attribute, value] : attributes) append_attribute(text_, attribute, value);
}

void SvgWriter::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
  open_element("line", {{"x1", svg_number(x1)}, {"y1", svg_number(y1)}, {"x2", svg_number(x2)}, {"y2", svg_number(y2)}},
               css_class, {});
  text_ += "/>\n";
}

void SvgWriter::polyline(const std::vector<std::pair<double, double>>& points, std::string_view css_class,
                         const std::vector<SvgAttribute>& attributes) {
  if (points.empty()) return;
  std::string list;
  for (const auto& [x, y] : points) {
    // The blank goes between points only: (1, 2) and (3, 4.5) give "1.00,2.00 3.00,4.50".
    if (!list.empty()) list += ' ';
    ((list += svg_number(x)) += ',') += svg_number(y);
  }
  open_element("polyline", {{"points", list}}, css_class, attributes);
  text_ += "/>\n";
}

void SvgWriter::circle(double x, double y, double r, std::string_view css_class,
                       const std::vector<SvgAttribute>& attributes) {
  open_element("circle", {{"cx", svg_number(x)}, {"cy", svg_number(y)}, {"r", svg_number(r)}}, css_class, attributes);
  text_ += "/>\n";
}

void SvgWriter::text(double x, double y, std::string_view content, std::string_view css_class, std::string_view anchor,
                     const std::vector<SvgAttribute>& attributes) {
  open_element("text", {{"x", svg_number(x)}, {"y", svg_number(y)}, {"text-anchor", std::string(anchor)}}, css_class,
               attributes);
  ((text_ += '>') += xml_escaped(content)) += "</text>\n";
}

// Each group needs its own close_group before finish, which closes the svg element alone.
void SvgWriter::open_group(std::string_view id, const std::vector<SvgAttribute>& attributes) {
  open_element("g", {{"id", std::string(id)}}, "", attributes);
  text_ += ">\n";
}

void SvgWriter::close_group() { text_ += "</g>\n"; }

// Returns a copy and leaves text_ open, so elements can still be added and finish called again.
std::string SvgWriter::finish() { return text_ + "</svg>\n"; }

}  // namespace dunax
