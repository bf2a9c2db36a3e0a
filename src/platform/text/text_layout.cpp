/*
 * Places the runs of a text in whole pixels. One pass walks the lines from the top, giving each
 * run that has width an x and a baseline, and notes where each line's runs begin and how wide it
 * is. Lines that are not left-aligned are shifted in a second pass, since the widest line is known
 * only after the first.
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
  return static_cast<int>(std::lround(measure.LineHeight(style.size, style.bold) * 0.8f));
}
}  // namespace

// The layout points into `lines`, which must stay alive and unchanged while it is used.
TextLayout LayOutLines(const TextMeasure& measure, const std::vector<TextLine>& lines) {
  TextLayout layout;
  std::vector<size_t> lineStarts;  // each line's first entry of layout.runs
  std::vector<float> lineWidths;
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
    lineStarts.push_back(layout.runs.size());
    for (const TextRun& run : line.runs) {
      const float width = measure.LineWidth(run.text, run.style.size, run.style.bold);
      // Runs of zero width (control characters only) have nothing to draw.
      if (width > 0) layout.runs.push_back({&run, static_cast<int>(std::lround(x)), baseline});
      x += width;
    }
    lineWidths.push_back(x);
    layout.width = std::max(layout.width, static_cast<int>(std::ceil(x)));
    top += height;
  }
  layout.height = static_cast<int>(std::ceil(top));
  const LineAlign align = lines.empty() || lines.front().runs.empty()
                              ? LineAlign::Left
                              : lines.front().runs.front().style.lineAlign;
  if (align != LineAlign::Left) {
    const float share = align == LineAlign::Center ? 0.5f : 1.0f;
    for (size_t l = 0; l < lineStarts.size(); ++l) {
      // A line whose runs were all skipped has the same start as the next one, so its range is
      // empty.
      const size_t end = l + 1 < lineStarts.size() ? lineStarts[l + 1] : layout.runs.size();
      // With widths 100 and 60 the second line moves by 20 when centred and by 40 when
      // right-aligned.
      const int shift =
          static_cast<int>(std::lround((static_cast<float>(layout.width) - lineWidths[l]) * share));
      for (size_t r = lineStarts[l]; r < end; ++r) layout.runs[r].x += shift;
    }
  }
  return layout;
}

}  // namespace swell
