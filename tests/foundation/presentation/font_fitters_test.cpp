#include "foundation/presentation/font_fitters.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/foundation_types.h"
#include "platform/core/log.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// No UI system is installed, so labels measure with the fixed fallback
// metrics: doubling the characters of a line doubles its width exactly.

struct PlainVariant {
  using Label = Text;
  static constexpr const char* kLabel = "Text";
  static constexpr const char* kFitter = "TextFontSizeGoodFitter";
  static constexpr const char* kAuthoredOverflow = R"("horizontalOverflow": "Wrap")";
  static float Size(const Text& label) { return static_cast<float>(label.fontSize()); }
  // Width and height of the text on one line, without wrapping.
  static Vec2 Unwrapped(Text& label) {
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const Vec2 size{label.preferredWidth(), label.preferredHeight()};
    label.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    return size;
  }
  static bool LetsTextOverflow(const Text& label) {
    return label.horizontalOverflow() == HorizontalWrapMode::Overflow &&
           label.verticalOverflow() == VerticalWrapMode::Truncate;
  }
};

struct RichVariant {
  using Label = RichText;
  static constexpr const char* kLabel = "RichText";
  static constexpr const char* kFitter = "RichTextFontSizeGoodFitter";
  static constexpr const char* kAuthoredOverflow =
      R"("overflowMode": "Ellipsis", "enableWordWrapping": true)";
  static float Size(const RichText& label) { return label.fontSize(); }
  static Vec2 Unwrapped(RichText& label) {
    label.SetEnableWordWrapping(false);
    const Vec2 size{label.preferredWidth(), label.preferredHeight()};
    label.SetEnableWordWrapping(true);
    return size;
  }
  static bool LetsTextOverflow(const RichText& label) {
    return label.overflowMode() == TextOverflowModes::Overflow && !label.enableWordWrapping();
  }
};

template <class Variant>
class FontFitter : public testing::EngineTest {
 protected:
  using Label = typename Variant::Label;

  void SetUp() override {
    EngineTest::SetUp();
    RegisterUiTypes();
    RegisterFoundationTypes();
  }

  // A label authored at size 40 with the fitter beside it (its text field left
  // empty, so it takes the label of its own object). The box is sized from the
  // text's unwrapped size at 40: `box` times that size.
  Label& Build(const std::string& text, Vec2 box, const std::string& fitterFields = "{}") {
    const std::string name = "Fit" + std::to_string(scenes_++);
    Scene& scene = LoadScene(std::string(R"({"objects": [{"name": "Label", "components": [
        {"type": "RectTransform"},
        {"type": ")") + Variant::kLabel +
                                 R"(", "fields": {"text": ")" + text + R"(", "fontSize": 40, )" +
                                 Variant::kAuthoredOverflow + R"(}},
        {"type": ")" + Variant::kFitter +
                                 R"(", "fields": )" + fitterFields + "}]}]}",
                             name);
    GameObject* go = Find(scene, "Label");
    EXPECT_NE(go, nullptr);
    Label& label = *go->GetComponent<Label>();
    rect_ = go->GetComponent<RectTransform>();
    const Vec2 natural = Variant::Unwrapped(label);
    rect_->SetSizeDelta(natural * box);
    return label;
  }

  RectTransform* rect_ = nullptr;
  int scenes_ = 0;
};

using Variants = ::testing::Types<PlainVariant, RichVariant>;
TYPED_TEST_SUITE(FontFitter, Variants);

TYPED_TEST(FontFitter, FillsNinetyFivePercentOfTheTighterDirection) {
  const struct {
    Vec2 box;  // box size in units of the text's size at 40
    float size;
  } cases[] = {
      {{0.5f, 1.0f}, 19},  // twice as wide as the box, exactly as high: 40 / 2 x 0.95
      {{2.0f, 2.0f}, 76},  // half the box both ways: enlarged
      {{2.0f, 0.25f}, 9},  // four times too high: 9.5 cut towards zero
      {{1.0f, 1.0f}, 38},
  };
  for (const auto& c : cases) {
    auto& label = this->Build("GO GO", c.box);
    this->engine().Frame();
    EXPECT_EQ(TypeParam::Size(label), c.size) << "box " << c.box.x << " x " << c.box.y;
    EXPECT_TRUE(TypeParam::LetsTextOverflow(label));
  }
}

TYPED_TEST(FontFitter, RefitsEveryFrameAgainstTheBoxOfTheFirstFrame) {
  const struct {
    const char* fields;
    float afterFirstFrame;
    float afterTextDoubled;
  } cases[] = {
      {R"({"updateOnAwake": true, "everyUpdate": true})", 19, 9},
      {R"({"updateOnAwake": true, "everyUpdate": false})", 19, 19},
      {R"({"updateOnAwake": false, "everyUpdate": true})", 19, 9},
      {R"({"updateOnAwake": false, "everyUpdate": false})", 40, 40},
  };
  for (const auto& c : cases) {
    auto& label = this->Build("ABCDE", {0.5f, 1.0f}, c.fields);
    this->engine().Frame();
    EXPECT_EQ(TypeParam::Size(label), c.afterFirstFrame) << c.fields;
    EXPECT_TRUE(TypeParam::LetsTextOverflow(label)) << c.fields;
    // A later change of the box does not count: the fit keeps the first one.
    this->rect_->SetSizeDelta(this->rect_->sizeDelta() * 10.0f);
    label.SetText("ABCDEABCDE");
    this->engine().Frame();
    EXPECT_EQ(TypeParam::Size(label), c.afterTextDoubled) << c.fields;
  }
}

TYPED_TEST(FontFitter, BoxWithoutAreaKeepsTheAuthoredSize) {
  auto& label = this->Build("GO", {0.0f, 1.0f});
  this->engine().RunFrames(2);
  EXPECT_EQ(TypeParam::Size(label), 40);
}

TYPED_TEST(FontFitter, FitterWithoutALabelReportsItAndDoesNothing) {
  LogCapture log;
  this->LoadScene(std::string(R"({"objects": [{"name": "Lonely", "components": [{"type": ")") +
                  TypeParam::kFitter + R"("}]}]})");
  this->engine().RunFrames(2);
  bool reported = false;
  for (const auto& line : log.Lines()) {
    reported = reported ||
               (line.level == LogLevel::Error && line.text.find("Lonely") != std::string::npos &&
                line.text.find("text") != std::string::npos);
  }
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace swell
