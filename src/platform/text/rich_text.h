#pragma once
// Rich text: a label's text with a few inline tags.
//
//   <b>..</b>              bold
//   <color=#RRGGBB>..</color>, <color=#RRGGBBAA>, <color=red> (a few names)
//   <size=N>..</size>      font size N (whole pixels, 1..512)
//
// A closing tag ends the innermost open tag of its kind. Unknown tags,
// malformed tags and closing tags with nothing to close are shown as text.
// '\n' starts a new line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

struct TextColor {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  bool operator==(const TextColor&) const = default;
  uint32_t Packed() const {
    return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a;
  }
};

// Where the lines of a text of several lines sit against its widest one.
enum class LineAlign : uint8_t { Left, Center, Right };

struct TextStyle {
  int size = 32;
  TextColor color;
  bool bold = false;
  // Pixels of `outlineColor` around the glyphs of the whole text (0: none);
  // the image grows by this much on every side.
  int outline = 0;
  TextColor outlineColor;
  // Of the whole text, read from the style it starts in.
  LineAlign lineAlign = LineAlign::Left;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
};

// Every line has at least one run (possibly empty), so an empty line still
// has the height of the style it is written in.
struct TextLine {
  std::vector<TextRun> runs;
};

std::vector<TextLine> ParseRichText(std::string_view text, const TextStyle& base);
// Plain text split into lines, no tags read.
std::vector<TextLine> PlainTextLines(std::string_view text, const TextStyle& style);
// "#RRGGBB", "#RRGGBBAA" or a name: black, blue, cyan, gray, grey, green,
// magenta, orange, red, white, yellow.
std::optional<TextColor> ParseTextColor(std::string_view value);

}  // namespace swell
