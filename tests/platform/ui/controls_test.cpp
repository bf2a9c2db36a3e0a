// Toggles notify every change of their value except the silent one; sliders
// clamp their value and size their fill by it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

// The toggle is a 100 x 100 square set by its bottom left corner, so a press at (50, 50) hits its
// middle. The check image is linked by id as the toggle's graphic and has raycastTarget off, so it
// does not take the press from the toggle beneath it.
const char* kToggleScene = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "toggle", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": false, "graphic": {"ref": "check"}}}],
     "children": [{"name": "check", "id": "check", "components": [
        {"type": "RectTransform"}, {"type": "Image", "fields": {"raycastTarget": false}}]}]}]}]})";

TEST_F(UiTest, ToggleNotifiesChangesByThePlayerAndByCodeButNotSilentOnes) {
  Scene& scene = LoadScene(kToggleScene);
  auto& toggle = Get<Toggle>(scene, "toggle");
  auto& check = Get<Image>(scene, "check");
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // The graphic is enabled just while the toggle is on, and that already holds for the value
  // loaded from the scene.
  EXPECT_FALSE(check.enabled());

  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // no change, no notification
  EXPECT_TRUE(check.enabled());
  // The silent setter still changes the value and hides the check; it leaves out the notification
  // alone.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  ui().PointerDown({50, 50});
  ui().PointerUp({50, 50});
  EXPECT_TRUE(toggle.isOn());
  // Blocks the pointer but not code: the click that follows changes nothing, while SetIsOn after
  // it still works and notifies.
  toggle.SetInteractable(false);
  ui().PointerDown({50, 50});
  ui().PointerUp({50, 50});
  toggle.SetIsOn(false);

  // The entries come from the first SetIsOn(true), from the click, and from the final
  // SetIsOn(false).
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
}

// The bar is 600 wide and the fill area stretches over all of it with no margin, so the fill's
// width is 600 times the normalized value.
const char* kSliderScene = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "slider", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [600, 40]}},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.25,
                                    "fillRect": {"ref": "fill"}}}],
     "children": [
      {"name": "fillArea", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
       "children": [{"name": "fill", "id": "fill", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "Image"}]}]}]}]}]})";

TEST_F(UiTest, SliderClampsItsValueAndSizesItsFill) {
  Scene& scene = LoadScene(kSliderScene);
  auto& slider = Get<Slider>(scene, "slider");
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The fill already has its size after loading, before any SetValue: 0.25 of 600 is 150.
  EXPECT_FLOAT_EQ(Rt(scene, "fill").worldRect().width, 150);

  struct Case {
    float set;
    float value;
    float fillWidth;
  };
  // Values outside 0..1 are pulled to the nearer end, so 1.7 fills the whole bar and -3 empties
  // it.
  const Case cases[] = {{0.5f, 0.5f, 300}, {1.7f, 1.0f, 600}, {-3, 0, 0}, {0.9f, 0.9f, 540}};
  for (const Case& c : cases) {
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(Rt(scene, "fill").worldRect().width, c.fillWidth) << c.set;
  }
  slider.SetValue(5);
  slider.SetValue(7);  // clamps to the same 1: no second notification
  // Listeners get the clamped value, not the one passed in: 1.7 is heard as 1, -3 as 0, and 5 as
  // 1.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0, 0.9f, 1.0f}));

  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  slider.SetValue(2.6f);
  EXPECT_FLOAT_EQ(slider.value(), 3);
  // 2.6 was rounded to 3, and 3 in the range 0..10 is 0.3; the normalized value follows the
  // rounded one.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
  slider.SetMaxValue(2);  // a smaller range pulls the value in
  EXPECT_FLOAT_EQ(slider.value(), 2);

  // Pressing on the bar sets the value from the pointer's place along it.
  ui().PointerDown({150, 20});
  EXPECT_FLOAT_EQ(slider.value(), 1);  // a quarter of 0..2, rounded to a whole number
  // The pointer is still down, so moving it drags the value along: the far end of the bar is the
  // maximum, 2.
  ui().PointerMove({600, 20});
  EXPECT_FLOAT_EQ(slider.value(), 2);
  ui().PointerUp({600, 20});
}

}  // namespace
}  // namespace swell
