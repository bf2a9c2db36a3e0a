/*
 * Places the runs in two passes per line, since the shared baseline depends on the largest ascent
 * among them; sums stay in floats and are rounded only when stored, so rounding errors do not add
 * up.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/font_set.h"
#include "platform/text/ttf_library.h"

namespace swell {

namespace {
// Ascent of a style: the font's, or 80% of the fallback line.
int Ascent(const TextMeasure& measure, const TextStyle& style) {
  TTF_Font* font = measure.Fonts().Get(style.size, style.bold);
  if (font != nullptr) return measure.Fonts().Ttf().FontAscent(font);
  // At size 20 without a font the line is 24 high and the ascent is 19.
  return static_cast<int>(std::lround(measure.LineHeight(style.size, style.bold) * 0.8f));
}
}  // namespace

// Placed runs point into `lines`, so the caller keeps it alive and unchanged while using the
// layout.
TextLayout LayOutLines(const TextMeasure& measure, const std::vector<TextLine>& lines) {
  TextLayout layout;
  float top = 0;
  for (const TextLine& line : lines) {
    int ascent = 0;
    float height = 0;
    for (const TextRun& run : line.runs) {
      ascent = std::max(ascent, Ascent(measure, run.style));
      height = std::max(height, measure.LineHeight(run.style.size, run.style.bold));
    }
    float x = 0;
    const int baseline = static_cast<int>(std::lround(top)) + ascent;
    for (const TextRun& run : line.runs) {
      const float width = measure.LineWidth(run.text, run.style.size, run.style.bold);
      // Runs of zero width (control characters only) have nothing to draw.
      if (width > 0) layout.runs.push_back({&run, static_cast<int>(std::lround(x)), baseline});
      x += width;
    }
    // Rounded up so the last partial pixel fits: 38.4 gives 39.
    layout.width = std::max(layout.width, static_cast<int>(std::ceil(x)));
    top += height;
  }
  layout.height = static_cast<int>(std::ceil(top));
  return layout;
}

}  // namespace swell
