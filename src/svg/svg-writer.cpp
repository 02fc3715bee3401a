#include "svg/svg-writer.h"

#include <cstdio>

namespace dunax {
namespace {

std::string attributes_text(const std::vector<SvgAttribute>& attributes) {
  std::string text;
  for (const auto& [name, value] : attributes) text += " " + name + "=\"" + xml_escaped(value) + "\"";
  return text;
}

std::string class_text(std::string_view css_class) {
  return css_class.empty() ? std::string{} : " class=\"" + xml_escaped(css_class) + "\"";
}

}  // namespace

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
      default: out += c;
    }
  }
  return out;
}

SvgWriter::SvgWriter(double width, double height, std::string_view style_sheet) {
  text_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      svg_number(width) + "\" height=\"" + svg_number(height) + "\" viewBox=\"0 0 " + svg_number(width) + " " +
      svg_number(height) + "\">\n<style>\n" + std::string(style_sheet) + "</style>\n";
}

void SvgWriter::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
  text_ += "<line x1=\"" + svg_number(x1) + "\" y1=\"" + svg_number(y1) + "\" x2=\"" + svg_number(x2) + "\" y2=\"" +
           svg_number(y2) + "\"" + class_text(css_class) + "/>\n";
}

void SvgWriter::polyline(const std::vector<std::pair<double, double>>& points, std::string_view css_class,
                         const std::vector<SvgAttribute>& attributes) {
  if (points.empty()) return;
  std::string list;
  for (const auto& [x, y] : points) list += (list.empty() ? "" : " ") + svg_number(x) + "," + svg_number(y);
  text_ += "<polyline points=\"" + list + "\"" + class_text(css_class) + attributes_text(attributes) + "/>\n";
}

void SvgWriter::circle(double x, double y, double r, std::string_view css_class,
                       const std::vector<SvgAttribute>& attributes) {
  text_ += "<circle cx=\"" + svg_number(x) + "\" cy=\"" + svg_number(y) + "\" r=\"" + svg_number(r) + "\"" +
           class_text(css_class) + attributes_text(attributes) + "/>\n";
}

void SvgWriter::text(double x, double y, std::string_view content, std::string_view css_class, std::string_view anchor,
                     const std::vector<SvgAttribute>& attributes) {
  text_ += "<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" text-anchor=\"" + std::string(anchor) + "\"" +
           class_text(css_class) + attributes_text(attributes) + ">" + xml_escaped(content) + "</text>\n";
}

void SvgWriter::open_group(std::string_view id, const std::vector<SvgAttribute>& attributes) {
  text_ += "<g id=\"" + xml_escaped(id) + "\"" + attributes_text(attributes) + ">\n";
}

void SvgWriter::close_group() { text_ += "</g>\n"; }

std::string SvgWriter::finish() { return text_ + "</svg>\n"; }

}  // namespace dunax
