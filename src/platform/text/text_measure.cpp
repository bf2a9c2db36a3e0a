/*
 * Measures and wraps label text with SDL_ttf, or with fixed metrics per character when no font
 * opens. Sizes of whole texts are built from LineWidth and LineHeight, which get their face from
 * Fonts(); that opens the fonts on first use and keeps them. Measure splits plain text at
 * newlines, WrapLines also breaks it at spaces, and MeasureRich parses the tags before handing the
 * runs to MeasureLines.
 */
#include "platform/text/text_measure.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/startup_timings.h"
#include "platform/text/font_set.h"
#include "platform/text/ttf_library.h"

namespace swell {

namespace {

// The fonts of `files`, warning when none can be used.
std::unique_ptr<FontSet> OpenFonts(FontFiles files) {
  auto fonts = std::make_unique<FontSet>(std::move(files));
  if (!fonts->HasFonts()) {
    Log::Warning(
        "text: no usable font file (see above or fontconfig); using fixed metrics (0.6 x size per "
        "character, 1.2 x size per line)");
  }
  return fonts;
}

// UTF-8 continuation bytes have the form 10xxxxxx; in the two-byte letter C3 A9 only A9 passes, so
// the letter counts once.
bool ContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t CodePointCount(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !ContinuationByte(c); }));
}

// Defined here, like the destructor, because unique_ptr needs the complete FontSet, which the
// header only declares.
TextMeasure::TextMeasure() = default;

TextMeasure::TextMeasure(FontFiles files) : fonts_(OpenFonts(std::move(files))) {}

TextMeasure::~TextMeasure() = default;

FontSet& TextMeasure::Fonts() const {
  if (fonts_ == nullptr) {
    StartupTimings::Scope timing(StartupPhase::Fonts);
    // A set without usable fonts is kept too, so the look-up and its warning happen once per
    // TextMeasure.
    fonts_ = OpenFonts(LocateFontFiles("sans-serif"));
  }
  return *fonts_;
}

bool TextMeasure::UsesFallbackMetrics() const {
  return !Fonts().HasFonts();
}

float TextMeasure::LineHeight(int fontSize, bool bold) const {
  if (fontSize <= 0) return 0;
  TTF_Font* font = Fonts().Get(fontSize, bold);
  // Capped as Get caps real sizes: 600 is measured as 512, giving 614.4.
  if (font == nullptr)
    return kFallbackLineHeight * static_cast<float>(std::min(fontSize, kMaxFontSize));
  return static_cast<float>(Fonts().Ttf().FontLineSkip(font));
}

float TextMeasure::LineWidth(std::string_view line, int fontSize, bool bold) const {
  if (fontSize <= 0 || line.empty()) return 0;
  TTF_Font* font = Fonts().Get(fontSize, bold);
  if (font == nullptr) {
    return kFallbackCharWidth * static_cast<float>(std::min(fontSize, kMaxFontSize)) *
           static_cast<float>(CodePointCount(line));
  }
  // SDL_ttf wants a terminated string; labels are short, so a small copy is fine.
  thread_local std::string buffer;
  buffer.assign(line);
  int w = 0;
  int h = 0;
  if (Fonts().Ttf().SizeUTF8(font, buffer.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

TextSize TextMeasure::Measure(std::string_view text, int fontSize, bool bold) const {
  TextSize size;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    size.width = std::max(size.width, LineWidth(line, fontSize, bold));
    size.height += LineHeight(fontSize, bold);
    // Tested after the line is added, so empty text is one line high and text ending in a newline
    // gets a last empty line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return size;
}

std::vector<std::string> TextMeasure::WrapLines(std::string_view text, int fontSize, float maxWidth,
                                                bool bold) const {
  std::vector<std::string> lines;
  // Measures the whole string each time, since kerning makes a width depend on neighbouring
  // characters.
  auto fits = [&](std::string_view s) { return LineWidth(s, fontSize, bold) <= maxWidth; };
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    std::string line;
    const size_t firstLine = lines.size();
    size_t wordStart = 0;
    // Equality lets in the empty word after a trailing space and the single pass of an empty
    // paragraph.
    while (wordStart <= paragraph.size()) {
      size_t wordEnd = paragraph.find(' ', wordStart);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // The second test accepts an empty word on an empty line even when maxWidth is negative.
      // Leading spaces vanish here, as the line is still empty when the first real word arrives.
      if (fits(candidate) || (line.empty() && word.empty())) {
        line = std::move(candidate);
      } else {
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // Break a word that does not fit a line by itself, at least one character per line.
        while (!word.empty() && !fits(word)) {
          size_t cut = 0;
          size_t next = 1;
          while (next <= word.size()) {
            while (next < word.size() && ContinuationByte(word[next])) ++next;
            // The first character is taken without a test, so cut is never 0 and the outer loop
            // advances however small maxWidth is. With fallback metrics at size 10 a character is
            // 6 wide, so "abcdefg" at 20 gives "abc", "def" and the rest "g".
            if (cut != 0 && !fits(word.substr(0, next))) break;
            cut = next;
            ++next;
          }
          lines.emplace_back(word.substr(0, cut));
          word.remove_prefix(cut);
        }
        // The rest stays open, so the next word may still join it.
        line = std::string(word);
      }
      wordStart = wordEnd + 1;
    }
    // A paragraph ending in a broken word has already emitted its last piece.
    if (!line.empty() || lines.size() == firstLine) lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextSize TextMeasure::MeasureWrapped(std::string_view text, int fontSize, float maxWidth,
                                     bool bold) const {
  TextSize size;
  for (const std::string& line : WrapLines(text, fontSize, maxWidth, bold)) {
    // Can exceed maxWidth when a single character is wider than that.
    size.width = std::max(size.width, LineWidth(line, fontSize, bold));
    size.height += LineHeight(fontSize, bold);
  }
  return size;
}

// LayOutLines adds up the same values in the same order, so its width and height are these rounded
// up.
TextSize TextMeasure::MeasureLines(const std::vector<TextLine>& lines) const {
  TextSize size;
  for (const TextLine& line : lines) {
    float width = 0;
    float height = 0;
    for (const TextRun& run : line.runs) {
      width += LineWidth(run.text, run.style.size, run.style.bold);
      height = std::max(height, LineHeight(run.style.size, run.style.bold));
    }
    size.width = std::max(size.width, width);
    size.height += height;
  }
  return size;
}

TextSize TextMeasure::MeasureRich(std::string_view richText, int fontSize, bool bold) const {
  TextStyle base;
  base.size = fontSize;
  base.bold = bold;
  return MeasureLines(ParseRichText(richText, base));
}

}  // namespace swell
