#pragma once
// A chart as a list of simple shapes in pixels (origin at the top left), drawn
// in the order rectangles, lines, dots, labels. The same chart becomes inline
// SVG for the report page and a PNG beside it, so both show the same plot.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace swell {

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};

struct Chart {
  enum class Anchor { Start, Middle, End };
  struct Rect {
    float x, y, w, h;
    Colour colour;
    std::string title;  // shown on hover in the page
  };
  struct Line {
    float x1, y1, x2, y2;
    Colour colour;
    float width = 1;
  };
  struct Dot {
    float x, y, r;
    Colour colour;
    std::string title;
  };
  struct Label {
    float x, y;  // y is the middle of the text's line
    std::string text;
    int size = 12;
    Colour colour;
    Anchor anchor = Anchor::Start;
    bool bold = false;
  };

  int width = 0, height = 0;
  std::vector<Rect> rects;
  std::vector<Line> lines;
  std::vector<Dot> dots;
  std::vector<Label> labels;
};

std::string ChartSvg(const Chart& chart);
// Draws the chart (white background) and writes it as a PNG; false with
// "cannot write FILE: reason" in `error`.
bool WriteChartPng(const Chart& chart, const std::filesystem::path& file, std::string& error);

}  // namespace swell
