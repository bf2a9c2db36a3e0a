/*
 * Splits each source line into alternating pieces of spaces and non-spaces, measures every piece
 * in its run's style and hands it to a LineBuilder, which assembles the output lines. Widths carry
 * on across runs, so a change of style does not restart a line. Each source line yields at least
 * one output line.
 */
#include "platform/ui/rich_wrap.h"

#include <string_view>

namespace swell {
namespace {

// Opens an output line only when something is added to it, so Break leaves no empty line behind if
// nothing follows. Neighbouring pieces of equal style are merged into one run.
class LineBuilder {
 public:
  explicit LineBuilder(std::vector<TextLine>& out) : out_(out) {}

  void Add(std::string_view piece, const TextStyle& style) {
    TextLine& line = Current();
    if (line.runs.empty() || line.runs.back().style != style) {
      line.runs.push_back({std::string(piece), style});
    } else {
      line.runs.back().text.append(piece);
    }
  }
  void Break() { open_ = false; }
  // Ends a source line: it must appear even when it was empty.
  void EndLine(const TextStyle& style) {
    // An empty source line gets one empty run, which carries a style for it.
    if (!open_) Current().runs.push_back({"", style});
    open_ = false;
  }
  bool Empty() const { return !open_; }

 private:
  TextLine& Current() {
    if (!open_) {
      out_.emplace_back();
      open_ = true;
    }
    return out_.back();
  }
  std::vector<TextLine>& out_;
  bool open_ = false;
};

}  // namespace

std::vector<TextLine> WrapRichLines(const TextMeasure& measure, const std::vector<TextLine>& lines,
                                    float maxWidth) {
  std::vector<TextLine> out;
  for (const TextLine& line : lines) {
    LineBuilder builder(out);
    float width = 0;       // of the current output line, trailing spaces included
    float wordsWidth = 0;  // the same without its trailing spaces
    bool wrapped = false;  // the current output line continues a longer one
    TextStyle lastStyle = line.runs.empty() ? TextStyle{} : line.runs.front().style;
    for (const TextRun& run : line.runs) {
      lastStyle = run.style;
      std::string_view text = run.text;
      size_t i = 0;
      while (i < text.size()) {
        const bool space = text[i] == ' ';
        size_t end = i;
        while (end < text.size() && (text[end] == ' ') == space) ++end;
        std::string_view piece = text.substr(i, end - i);
        i = end;
        const float w = measure.LineWidth(piece, run.style.size, run.style.bold);
        if (space) {
          // Skips spaces until a continued line has its first word; indentation at the start of a
          // source line is kept.
          if (wrapped && wordsWidth == 0) continue;
          builder.Add(piece, run.style);
          width += w;
          continue;
        }
        // Only words cause a break, and never the first on a line. With a limit of 50, a word of
        // 30, a space of 5 and a word of 25 reach 60, so the second word moves down. The space
        // stays at the end of the upper line.
        if (wordsWidth > 0 && width + w > maxWidth) {
          builder.Break();
          width = 0;
          wordsWidth = 0;
          wrapped = true;
        }
        builder.Add(piece, run.style);
        width += w;
        wordsWidth = width;
      }
    }
    builder.EndLine(lastStyle);
  }
  return out;
}

}  // namespace swell
