#pragma once
// Preferred sizes of label text, in pixels at the given font size.
//
// A line is as wide as SDL_ttf lays it out (kerning on) and as high as the
// font's line skip (ascent + descent + line gap; 1.164 x size for DejaVu Sans).
// Text of n lines is n line skips high; '\n' starts a line; empty text is one
// empty line (width 0, one line high). In rich text each line is as high as
// its largest run.
//
// Without any font file (a bare container) the fixed fallback metrics are used
// and the measure logs one warning when it is made: each character is 0.6 x size wide and a line is
// 1.2 x size high.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_locator.h"
#include "platform/text/rich_text.h"

namespace swell {

struct TextSize {
  float width = 0;
  float height = 0;
};

inline constexpr float kFallbackCharWidth = 0.6f;
inline constexpr float kFallbackLineHeight = 1.2f;

class FontSet;

class TextMeasure {
 public:
  // The "sans-serif" family through fontconfig, regular and bold, looked up
  // on the first measure: a run that never measures text never starts fontconfig.
  TextMeasure();
  // The given files; empty or unreadable ones give the fallback metrics.
  explicit TextMeasure(FontFiles files);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  bool UsesFallbackMetrics() const;

  float LineHeight(int fontSize, bool bold = false) const;
  // Width of one line; a '\n' in it is measured as an ordinary character.
  float LineWidth(std::string_view line, int fontSize, bool bold = false) const;

  TextSize Measure(std::string_view text, int fontSize, bool bold = false) const;
  // Greedy word wrap at spaces; a word wider than `maxWidth` is broken between characters.
  std::vector<std::string> WrapLines(std::string_view text, int fontSize, float maxWidth,
                                     bool bold = false) const;
  TextSize MeasureWrapped(std::string_view text, int fontSize, float maxWidth,
                          bool bold = false) const;

  TextSize MeasureLines(const std::vector<TextLine>& lines) const;
  // Rich text with the tags applied; `fontSize` and `bold` are the label's own style.
  TextSize MeasureRich(std::string_view richText, int fontSize, bool bold = false) const;

  // For the rasteriser: SDL_ttf's font at a size, or nullptr in fallback mode.
  FontSet& Fonts() const;

 private:
  mutable std::unique_ptr<FontSet> fonts_;
};

// Number of UTF-8 code points (bytes that do not continue a sequence).
size_t CodePointCount(std::string_view text);

}  // namespace swell
