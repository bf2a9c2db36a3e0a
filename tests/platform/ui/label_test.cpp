// Preferred sizes of labels with the text layer's fallback metrics
// (0.6 x size per character, 1.2 x size per line).
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

// Measures labels by setting text and size and reading the preferred width and height back, first
// on plain labels, then on wrapping and rich ones, and last through a fitter that applies the
// result to the rectangle. The expected numbers hold only for the fallback metrics, so a real font
// would change them all. Preferred sizes are read straight after the setters, with no layout in
// between; only the fitter test runs a frame.
class LabelTest : public UiTest {
 protected:
  // The width matters only for wrapping, so tests pass 1000 to keep it out of play. Every object
  // gets the same name, so hold on to the returned reference instead of searching by name.
  template <class Label>
  Label& MakeLabel(Scene& scene, float width) {
    GameObject& go = scene.CreateObject("label");
    go.AddComponent<RectTransform>()->SetSizeDelta({width, 50});
    return *go.AddComponent<Label>();
  }
};

TEST_F(LabelTest, PlainLabelsGrowWithTextLengthAndFontSize) {
  struct Case {
    const char* text;
    int size;
    float width;
    float height;
  };
  // The last case takes its width from the longer line, 6 x 0.6 x 10 = 36, and its height from
  // both, 2 x 12 = 24.
  const Case cases[] = {
      {"abcd", 20, 48, 24},
      {"abcdefgh", 20, 96, 24},
      {"abcd", 40, 96, 48},
      {"ab\nabcdef", 10, 36, 24},
  };
  Scene& scene = LoadScene(R"({"objects": []})");
  auto& label = MakeLabel<Text>(scene, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label.SetText(c.text);
    label.SetFontSize(c.size);
    EXPECT_FLOAT_EQ(label.preferredWidth(), c.width);
    EXPECT_FLOAT_EQ(label.preferredHeight(), c.height);
  }
}

TEST_F(LabelTest, WrappingLabelsGrowInHeightAtTheirWidth) {
  Scene& scene = LoadScene(R"({"objects": []})");
  auto& plain = MakeLabel<Text>(scene, 100);
  plain.SetText("aaaa bbbb cccc");
  plain.SetFontSize(20);
  EXPECT_FLOAT_EQ(plain.preferredWidth(), 168);  // the width never wraps
  // Two words with their space need 9 x 12 = 108, more than the 100 available, so each word gets
  // its own line.
  EXPECT_FLOAT_EQ(plain.preferredHeight(), 72);  // three lines of 48
  plain.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(plain.preferredHeight(), 24);

  auto& rich = MakeLabel<RichText>(scene, 100);
  rich.SetText("aaaa bbbb cccc");
  rich.SetFontSize(20);
  EXPECT_FLOAT_EQ(rich.preferredHeight(), 72);
  rich.SetEnableWordWrapping(false);
  EXPECT_FLOAT_EQ(rich.preferredHeight(), 24);
}

TEST_F(LabelTest, RichLabelsMeasureTheirTagsAndFractionalSizes) {
  struct Case {
    const char* text;
    float size;
    float width;
    float height;
  };
  // Tags add no width of their own. In the third case the larger run sets the line height, 1.2 x
  // 40 = 48, though "cd" stays at 20.
  const Case cases[] = {
      {"abcd", 20, 48, 24},
      {"abcd", 30.5f, 4 * 0.6f * 30.5f, 1.2f * 30.5f},
      {"<size=40>ab</size>cd", 20, 2 * 24 + 2 * 12, 48},
      {"<b>ab</b>\n<color=red>abcdef</color>", 10, 36, 24},
  };
  Scene& scene = LoadScene(R"({"objects": []})");
  auto& label = MakeLabel<RichText>(scene, 1000);
  label.SetEnableWordWrapping(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label.SetText(c.text);
    label.SetFontSize(c.size);
    EXPECT_NEAR(label.preferredWidth(), c.width, 1e-3);
    EXPECT_NEAR(label.preferredHeight(), c.height, 1e-3);
  }
  // A growing size grows the text steadily, between whole sizes too.
  float last = 0;
  // The text is still the last case's, six characters at its widest, so each step adds 0.9.
  // Rounding to whole sizes would repeat a width and fail. Steps of 0.25 are exact in binary, so
  // the loop does not drift.
  for (float size = 10; size < 12; size += 0.25f) {
    label.SetFontSize(size);
    EXPECT_GT(label.preferredWidth(), last) << size;
    last = label.preferredWidth();
  }
}

TEST_F(LabelTest, AFitterSizesALabelToItsText) {
  Scene& scene = LoadScene(R"({"objects": []})");
  auto& label = MakeLabel<Text>(scene, 10);
  label.SetText("abcdefghij");
  label.SetFontSize(10);
  // Keeps the height at one line, whatever the starting width of 10 would wrap to.
  label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  auto* fitter = label.gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  engine().Frame();
  EXPECT_EQ(label.rectTransform()->rect().size(), Vec2(60, 12));
}

}  // namespace
}  // namespace swell
