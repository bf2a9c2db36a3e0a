/*
 * Checks text widths, line heights, wrapping and font look-up. The EveryMeasure tests run twice,
 * once with a font found on the system and once on the fallback metrics. They mostly compare
 * measurements with each other, because a real font's numbers depend on the machine; exact sizes
 * are expected only of the fallback.
 */
#include "platform/text/text_measure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"

namespace swell {
namespace {

// Both kinds of measure: the real font and the fixed fallback metrics.
class EveryMeasure : public ::testing::TestWithParam<bool> {
 protected:
  // Empty FontFiles force the fallback. Both branches create a temporary of the same type, so
  // measure_ is built in place without a copy or move.
  EveryMeasure() : measure_(GetParam() ? TextMeasure() : TextMeasure(FontFiles{})) {}
  TextMeasure measure_;
};

TEST_P(EveryMeasure, GrowsWithSizeAndLength) {
  // If no font were found, the "Font" half would quietly repeat the fallback half; this stops it.
  ASSERT_EQ(measure_.UsesFallbackMetrics(), !GetParam());
  TextSize previous = measure_.Measure("Level 12", 8);
  for (int size = 10; size <= 96; size += 2) {
    const TextSize now = measure_.Measure("Level 12", size);
    // Neighbouring sizes may measure the same but must not shrink. Only against half the size does
    // the width have to be strictly greater.
    EXPECT_GE(now.width, previous.width) << size;
    EXPECT_GE(now.height, previous.height) << size;
    EXPECT_GT(now.width, measure_.Measure("Level 12", size / 2).width) << size;
    previous = now;
  }
  const std::string text = "WWWWiiii1234 money";
  for (size_t n = 1; n < text.size(); ++n) {
    EXPECT_LT(measure_.Measure(text.substr(0, n), 40).width,
              measure_.Measure(text.substr(0, n + 1), 40).width)
        << n;
  }
}

TEST_P(EveryMeasure, LinesStackByLineHeightAndEmptyTextIsOneLine) {
  const float line = measure_.LineHeight(40);
  EXPECT_GE(line, 40.0f);
  EXPECT_FLOAT_EQ(measure_.Measure("GO", 40).height, line);
  EXPECT_FLOAT_EQ(measure_.Measure("3\n2\n1", 40).height, 3 * line);
  // The widest line sets the width, not the last one or the sum.
  EXPECT_FLOAT_EQ(measure_.Measure("wide line\nx", 40).width,
                  measure_.Measure("wide line", 40).width);
  const TextSize empty = measure_.Measure("", 40);
  EXPECT_EQ(empty.width, 0);
  EXPECT_FLOAT_EQ(empty.height, line);
  // A size of zero or less measures as nothing instead of giving negative numbers.
  EXPECT_EQ(measure_.Measure("abc", 0).width, 0);
  EXPECT_EQ(measure_.Measure("abc", -5).height, 0);
}

TEST_P(EveryMeasure, WrapsAtSpacesWithinTheWidth) {
  // Wide enough for either expected line in both kinds of metrics. The ASSERT makes sure a third
  // word does not fit, since the expected break depends on that.
  const float width =
      std::max(measure_.LineWidth("the quick", 30), measure_.LineWidth("brown fox", 30));
  ASSERT_LT(width, measure_.LineWidth("the quick brown", 30));
  const std::vector<std::string> lines = measure_.WrapLines("the quick brown fox", 30, width);
  // The space at the break belongs to neither line.
  EXPECT_EQ(lines, (std::vector<std::string>{"the quick", "brown fox"}));
  const TextSize wrapped = measure_.MeasureWrapped("the quick brown fox", 30, width);
  EXPECT_FLOAT_EQ(wrapped.height, 2 * measure_.LineHeight(30));
  EXPECT_LE(wrapped.width, width);
  EXPECT_FLOAT_EQ(measure_.MeasureWrapped("the quick brown fox", 30, 1e6f).height,
                  measure_.LineHeight(30));
  // Newlines break even where the width would not, and the empty line between them is kept.
  EXPECT_EQ(measure_.WrapLines("one\n\ntwo", 30, 1e6f),
            (std::vector<std::string>{"one", "", "two"}));
}

TEST_P(EveryMeasure, BreaksAWordWiderThanTheLineBetweenCharacters) {
  const float width = measure_.LineWidth("abcd", 20);
  const std::vector<std::string> lines = measure_.WrapLines("ab abcdefghij", 20, width);
  // One line for "ab" and at least two for the long word. The exact number depends on glyph
  // widths; in the fallback it is abcd, efgh, ij.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "ab");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(measure_.LineWidth(lines[i], 20), width) << lines[i];
    joined += lines[i];
  }
  // Breaking inside the word neither loses a character nor adds a hyphen.
  EXPECT_EQ(joined, "abcdefghij");
  // Even a line too narrow for one character takes one character per line, never zero.
  EXPECT_EQ(measure_.WrapLines("héllo", 20, 1).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EveryMeasure, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Font" : "Fallback"; });

TEST(TextMeasure, FindsDejaVuThroughFontconfig) {
  const FontFiles files = LocateFontFiles();
  // Holds only where fontconfig picks DejaVu Sans as the default font.
  EXPECT_NE(files.regular.find("DejaVuSans"), std::string::npos) << files.regular;
  EXPECT_NE(files.bold.find("Bold"), std::string::npos) << files.bold;
  TextMeasure measure;
  EXPECT_GT(measure.LineWidth("Money 100", 40, true), measure.LineWidth("Money 100", 40, false));
}

// A window's run looks the files up on another thread while its window opens.
TEST(TextMeasure, PrefetchedFontFilesAreTheLookedUpOnes) {
  PrefetchFontFiles("sans-serif");
  PrefetchFontFiles("serif");  // one look-up ahead at most: this one does nothing
  const FontFiles prefetched = LocateFontFiles("sans-serif");
  const FontFiles direct = LocateFontFiles("sans-serif");
  EXPECT_FALSE(prefetched.regular.empty());
  // Both calls ask for the same family, so the paths must agree whether they come from the
  // prefetch or from a new look-up.
  EXPECT_EQ(prefetched.regular, direct.regular);
  EXPECT_EQ(prefetched.bold, direct.bold);
}

TEST(TextMeasure, FallbackMetricsAreFixedAndWarnOnce) {
  // Has to exist before the measure, because the warning is expected before anything is measured.
  LogCapture log;
  TextMeasure measure(FontFiles{"/nonexistent/font.ttf", ""});
  EXPECT_TRUE(measure.UsesFallbackMetrics());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  const TextSize size = measure.Measure("abcde", 10);
  EXPECT_FLOAT_EQ(size.width, 30.0f);                         // 5 x 0.6 x 10
  EXPECT_FLOAT_EQ(size.height, 12.0f);                        // 1.2 x 10
  // The euro sign takes three bytes; counting bytes would give 6 x 6 = 36.
  EXPECT_FLOAT_EQ(measure.Measure("€uro", 10).width, 24.0f);  // characters, not bytes
  measure.Measure("more", 12);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace swell
