/*
 * Turns a Chart, a list of shapes in pixels, into SVG text or into a PNG file. Both outputs walk
 * the shape lists in the same order, so later shapes cover earlier ones alike. The SVG leaves the
 * drawing to the browser and carries the hover titles. For the PNG, a small software canvas paints
 * the shapes: each of them ends up in one blending routine that clips to the image, and soft edges
 * come from fractional coverage.
 */
#include "bots/farm/chart.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/render/screenshot.h"
#include "platform/text/text_measure.h"
#include "platform/text/text_raster.h"

namespace swell {

namespace {

// Eight bytes hold '#', six hex digits and the closing zero: {40, 110, 200} gives "#286ec8".
std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Makes text fit for element content and for double-quoted attributes. The characters are replaced
// in one pass, so the '&' of an entity just written is not escaped again.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Num(float v) {
  char text[24];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

class Canvas {
 public:
  // Four bytes per pixel, all set to 255, which is opaque white.
  Canvas(int w, int h) : image_{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)} {}
  PixelImage& image() { return image_; }

  // Pixels outside the image are dropped here, so the shapes above need no clipping of their own.
  // Half coverage of 40 over 255 gives 147.5, rounded to 148. The alpha byte stays 255, so the
  // image remains opaque.
  void Blend(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0) return;
    uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
    const float a = std::min(alpha, 1.0f);
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
    p[3] = 255;
  }
  // Rounds the two edges, not the width, so that rectangles sharing an edge neither overlap nor
  // leave a gap. With x = 10.4 and w = 5.3 the edges are 10 and 16, and pixels 10 to 15 are
  // filled. The min and max let a negative width or height work too.
  void FillRect(float x, float y, float w, float h, Colour c) {
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    for (int py = std::min(y0, y1); py < std::max(y0, y1); ++py) {
      for (int px = std::min(x0, x1); px < std::max(x0, x1); ++px) Blend(px, py, c, 1);
    }
  }
  void Disc(float cx, float cy, float r, Colour c) {
    for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py) {
      for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
        // Measured from the pixel's centre, hence the half. For r = 4 a pixel at distance 3.5 is
        // fully covered, one at 4 is half covered and one at 4.5 gets nothing, which gives a soft
        // edge one pixel wide.
        const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy);
        Blend(px, py, c, r + 0.5f - d);
      }
    }
  }
  // Draws a line as discs about half a pixel apart: a length of 10 takes 20 steps and 21 discs.
  // The ends come out round, as the SVG's round line caps do. At least one step keeps the division
  // valid when both ends coincide.
  void Stroke(float x1, float y1, float x2, float y2, float width, Colour c) {
    const float length = std::hypot(x2 - x1, y2 - y1);
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Disc(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width * 0.5f, c);
    }
  }
  // Only the alpha of the rasterised text is used, as coverage for the colour given. `y` is the
  // middle of the text; for the End anchor, a text 30 wide at x = 52 starts at 22.
  void Text(const TextImage& text, float x, float y, Chart::Anchor anchor, Colour c) {
    float left = x;
    if (anchor == Chart::Anchor::Middle) left -= text.width * 0.5f;
    if (anchor == Chart::Anchor::End) left -= static_cast<float>(text.width);
    const int ox = static_cast<int>(std::lround(left));
    const int oy = static_cast<int>(std::lround(y - text.height * 0.5f));
    for (int ty = 0; ty < text.height; ++ty) {
      for (int tx = 0; tx < text.width; ++tx) {
        Blend(ox + tx, oy + ty, c, text.Pixel(tx, ty)[3] / 255.0f);
      }
    }
  }

 private:
  PixelImage image_;
};

}  // namespace

std::string ChartSvg(const Chart& chart) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(chart.width) + "\" height=\"" + std::to_string(chart.height) +
                    "\" viewBox=\"0 0 " + std::to_string(chart.width) + " " +
                    std::to_string(chart.height) +
                    "\" font-family=\"DejaVu Sans, sans-serif\">\n<rect width=\"100%\" "
                    "height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const Chart::Rect& r : chart.rects) {
    svg += "<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.w) +
           "\" height=\"" + Num(r.h) + "\" fill=\"" + Hex(r.colour) + "\">";
    if (!r.title.empty()) svg += "<title>" + Escaped(r.title) + "</title>";
    svg += "</rect>\n";
  }
  for (const Chart::Line& l : chart.lines) {
    svg += "<line x1=\"" + Num(l.x1) + "\" y1=\"" + Num(l.y1) + "\" x2=\"" + Num(l.x2) +
           "\" y2=\"" + Num(l.y2) + "\" stroke=\"" + Hex(l.colour) + "\" stroke-width=\"" +
           Num(l.width) + "\" stroke-linecap=\"round\"/>\n";
  }
  for (const Chart::Dot& d : chart.dots) {
    svg += "<circle cx=\"" + Num(d.x) + "\" cy=\"" + Num(d.y) + "\" r=\"" + Num(d.r) +
           "\" fill=\"" + Hex(d.colour) + "\">";
    if (!d.title.empty()) svg += "<title>" + Escaped(d.title) + "</title>";
    svg += "</circle>\n";
  }
  for (const Chart::Label& t : chart.labels) {
    const char* anchor = t.anchor == Chart::Anchor::Start    ? "start"
                         : t.anchor == Chart::Anchor::Middle ? "middle"
                                                             : "end";
    // The central baseline makes `y` the middle of the text, to match Canvas::Text.
    svg += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" font-size=\"" +
           std::to_string(t.size) + "\" fill=\"" + Hex(t.colour) + "\" text-anchor=\"" + anchor +
           "\" dominant-baseline=\"central\"" + (t.bold ? " font-weight=\"bold\"" : "") + ">" +
           Escaped(t.text) + "</text>\n";
  }
  return svg + "</svg>\n";
}

bool WriteChartPng(const Chart& chart, const std::filesystem::path& file, std::string& error) {
  // Opened first so that a failure names its reason.
  if (std::FILE* probe = std::fopen(file.string().c_str(), "wb")) {
    std::fclose(probe);
  } else {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  // Made on the first call and kept for later charts.
  static const TextMeasure measure;
  Canvas canvas(chart.width, chart.height);
  for (const Chart::Rect& r : chart.rects) canvas.FillRect(r.x, r.y, r.w, r.h, r.colour);
  for (const Chart::Line& l : chart.lines) canvas.Stroke(l.x1, l.y1, l.x2, l.y2, l.width, l.colour);
  for (const Chart::Dot& d : chart.dots) canvas.Disc(d.x, d.y, d.r, d.colour);
  for (const Chart::Label& t : chart.labels) {
    TextStyle style;
    style.size = t.size;
    style.bold = t.bold;
    canvas.Text(RasterizeText(measure, t.text, style), t.x, t.y, t.anchor, t.colour);
  }
  if (!WritePng(file, canvas.image())) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace swell
