/*
 * Checks how markup splits text into styled runs, and how those runs change measured sizes. The
 * parsing cases form a table: each text goes through ParseRichText with a base size of 20, and
 * Describe turns the resulting lines into one string to compare. The measuring tests compare
 * marked-up text with plain text, or with line heights of known sizes.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include "platform/text/text_measure.h"

namespace swell {
namespace {

// Runs written as "text|size|bold|RRGGBB" per run, lines separated by " / ".
std::string Describe(const std::vector<TextLine>& lines) {
  std::string out;
  for (size_t l = 0; l < lines.size(); ++l) {
    if (l) out += " / ";
    for (size_t r = 0; r < lines[l].runs.size(); ++r) {
      const TextRun& run = lines[l].runs[r];
      // Six hex digits and the terminating zero need seven bytes. Alpha is not printed, so the
      // table can't show it.
      char color[8];
      std::snprintf(color, sizeof color, "%02X%02X%02X", run.style.color.r, run.style.color.g,
                    run.style.color.b);
      if (r) out += " ";
      out += "[" + run.text + "|" + std::to_string(run.style.size) + "|" +
             (run.style.bold ? "b" : "-") + "|" + color + "]";
    }
  }
  return out;
}

struct RichCase {
  const char* text;
  const char* expected;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, AppliesKnownTagsAndShowsTheRestAsText) {
  TextStyle base;
  base.size = 20;
  EXPECT_EQ(Describe(ParseRichText(GetParam().text, base)), GetParam().expected);
}

// Each kind of tag is tracked on its own. In "<b><size=30><color=blue>x</b>y</size>z" the </b>
// ends only the bold although it was opened first, and blue lasts to the end because nothing
// closes it. A nested size falls back to the one around it, 40 to 10. Unknown tags, stray closing
// tags and values out of range stay visible as text. Empty input still gives one empty run.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(RichCase{"plain", "[plain|20|-|FFFFFF]"},
                      RichCase{"a<b>b</b>c", "[a|20|-|FFFFFF] [b|20|b|FFFFFF] [c|20|-|FFFFFF]"},
                      RichCase{"<color=#FF8000>x</color>y", "[x|20|-|FF8000] [y|20|-|FFFFFF]"},
                      RichCase{"<color=\"red\">x", "[x|20|-|FF0000]"},
                      RichCase{"<color=#ff800080>x", "[x|20|-|FF8000]"},
                      RichCase{"<size=50>1</size>2", "[1|50|-|FFFFFF] [2|20|-|FFFFFF]"},
                      RichCase{"<b><size=30><color=blue>x</b>y</size>z",
                               "[x|30|b|0000FF] [y|30|-|0000FF] [z|20|-|0000FF]"},
                      RichCase{"<size=10>a<size=40>b</size>c</size>",
                               "[a|10|-|FFFFFF] [b|40|-|FFFFFF] [c|10|-|FFFFFF]"},
                      RichCase{"<i>x</i>", "[<i>x</i>|20|-|FFFFFF]"},
                      RichCase{"</b>x", "[</b>x|20|-|FFFFFF]"},
                      RichCase{"<color=#GG0000>x", "[<color=#GG0000>x|20|-|FFFFFF]"},
                      RichCase{"<color=purple>x", "[<color=purple>x|20|-|FFFFFF]"},
                      RichCase{"<size=0>x<size=9999>y<size=1e3>",
                               "[<size=0>x<size=9999>y<size=1e3>|20|-|FFFFFF]"},
                      RichCase{"1 < 2 <b>3", "[1 < 2 |20|-|FFFFFF] [3|20|b|FFFFFF]"},
                      RichCase{"<b", "[<b|20|-|FFFFFF]"},
                      RichCase{"a<<b>>", "[a<|20|-|FFFFFF] [>|20|b|FFFFFF]"},
                      RichCase{"<size=40>3\n</size>GO", "[3|40|-|FFFFFF] / [GO|20|-|FFFFFF]"},
                      RichCase{"", "[|20|-|FFFFFF]"}));

TEST(RichTextMeasure, TagsChangeTheMeasuredSize) {
  TextMeasure measure;
  const TextSize plain = measure.MeasureRich("Level 3", 40);
  EXPECT_FLOAT_EQ(plain.width, measure.Measure("Level 3", 40).width);
  const TextSize bigger = measure.MeasureRich("Level <size=80>3</size>", 40);
  EXPECT_GT(bigger.width, plain.width);
  // The tallest run sets the height of the line.
  EXPECT_FLOAT_EQ(bigger.height, measure.LineHeight(80));
  const TextSize smaller = measure.MeasureRich("<size=20>Level 3</size>", 40);
  EXPECT_LT(smaller.width, plain.width);
  // The base size of 40 sets no minimum: a line whose text is all size 20 is only as high as that
  // size.
  EXPECT_FLOAT_EQ(smaller.height, measure.LineHeight(20));
  EXPECT_GT(measure.MeasureRich("<b>Level 3</b>", 40).width, plain.width);
  EXPECT_FLOAT_EQ(measure.MeasureRich("<color=red>Level 3</color>", 40).width, plain.width);
  // An unknown tag is shown, so its characters count towards the width.
  EXPECT_FLOAT_EQ(measure.MeasureRich("<i>Level 3</i>", 40).width,
                  measure.Measure("<i>Level 3</i>", 40).width);
  // Each line takes its height from its own runs, so the two lines differ.
  EXPECT_FLOAT_EQ(measure.MeasureRich("<size=80>3</size>\n2", 40).height,
                  measure.LineHeight(80) + measure.LineHeight(40));
}

TEST(RichTextMeasure, FallbackMetricsApplyTheSizeTag) {
  TextMeasure measure(FontFiles{});
  const TextSize size = measure.MeasureRich("ab<size=20>cd</size>", 10);
  // A fallback character is 0.6 x size wide: two at size 10 give 12 and two at size 20 give 24, 36
  // in all. The height is 1.2 x 20 = 24.
  EXPECT_FLOAT_EQ(size.width, 2 * 6.0f + 2 * 12.0f);
  EXPECT_FLOAT_EQ(size.height, 24.0f);
}

}  // namespace
}  // namespace swell
