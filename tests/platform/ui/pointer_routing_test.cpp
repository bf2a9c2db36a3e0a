// Pointer routing: the top-most element under the pointer gets the press,
// a click needs the release over the same control, and a drag past the
// threshold goes to the scroll view instead of the button it started on.
#include <gtest/gtest.h>

#include <span>

#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "scroll_fixture.h"

namespace swell {
namespace {

using testing::ScrollScene;
using testing::UiTest;

// Buttons at the screen's bottom-left: "left" (x 0..100, y 0..100), half of
// it covered by "cover" (x 50..150), and "seeThrough" over all of it, which
// does not catch the pointer.
const char* kButtonsScene = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "left", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "icon", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [20, 20]}}, {"type": "Image"}]}]},
    {"name": "cover", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [50, 0]}},
      {"type": "Image"}]},
    {"name": "seeThrough", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"raycastTarget": false}}]}]}]})";

class PointerRoutingTest : public UiTest {
 protected:
  int clicks = 0;
  void Watch(Scene& scene, const char* button) {
    Get<Button>(scene, button).onClick.AddListener([this] { ++clicks; });
  }
  void Tap(Vec2 at) {
    ui().PointerDown(at);
    ui().PointerUp(at);
  }
  struct Press {
    Vec2 at;
    const char* hit;  // nullptr: nothing
    int clicks;
  };
  // For each press: what the pointer hits there, and how many clicks a tap there makes.
  void ExpectPresses(std::span<const Press> presses) {
    for (const Press& c : presses) {
      SCOPED_TRACE(c.hit != nullptr ? c.hit : "nothing");
      Graphic* hit = ui().Raycast(c.at);
      EXPECT_EQ(hit != nullptr ? hit->gameObject().name() : "", c.hit != nullptr ? c.hit : "");
      clicks = 0;
      Tap(c.at);
      EXPECT_EQ(clicks, c.clicks);
    }
  }
};

TEST_F(PointerRoutingTest, TheTopMostCatchingElementTakesThePress) {
  Scene& scene = LoadScene(kButtonsScene);
  Watch(scene, "left");
  const Press presses[] = {
      {{25, 50}, "left", 1},   // the button's own image
      {{45, 50}, "icon", 1},   // a child image is drawn over its parent and clicks it
      {{75, 90}, "cover", 0},  // a later sibling covers the button
      {{500, 500}, nullptr, 0},
  };
  ExpectPresses(presses);
}

TEST_F(PointerRoutingTest, APointerRootLetsOnlyWhatLiesUnderItCatchThePointer) {
  Scene& scene = LoadScene(kButtonsScene);
  Watch(scene, "left");
  ui().SetPointerRoot(&Find(scene, "left")->transform());
  const Press presses[] = {
      {{25, 50}, "left", 1},
      {{45, 50}, "icon", 1},
      {{75, 90}, "left", 1},  // the cover is outside the root: the button under it clicks
      {{120, 50}, nullptr, 0},
  };
  ExpectPresses(presses);
  ui().SetPointerRoot(nullptr);
  EXPECT_EQ(ui().Raycast({75, 90})->gameObject().name(), "cover");
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverTheSameInteractableButton) {
  Scene& scene = LoadScene(kButtonsScene);
  Watch(scene, "left");
  ui().PointerDown({25, 50});
  ui().PointerMove({25, 300});
  ui().PointerUp({25, 300});
  EXPECT_EQ(clicks, 0);
  ui().PointerDown({25, 50});
  ui().PointerMove({25, 300});  // no drag handler above: the press stays
  ui().PointerMove({30, 60});
  ui().PointerUp({30, 60});
  EXPECT_EQ(clicks, 1);
  ui().PointerDown({25, 50});
  ui().PointerCancel({25, 50});
  EXPECT_EQ(clicks, 1);

  Get<Button>(scene, "left").SetInteractable(false);
  Tap({25, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().Raycast({25, 50})->gameObject().name(), "left");  // still blocks
  Get<Button>(scene, "left").SetInteractable(true);
  Find(scene, "left")->SetActive(false);
  Tap({25, 50});
  EXPECT_EQ(clicks, 1);
}

// A button on the scroll view's content at screen x 320..420, and one
// beyond the view's right edge (content x 500..600, screen 800..900).
const char* kContentButtons = R"(
  {"name": "button", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
      "pivot": [0, 0.5], "sizeDelta": [100, 100], "anchoredPosition": [20, 0]}},
    {"type": "Image"}, {"type": "Button"}]},
  {"name": "hidden", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
      "pivot": [0, 0.5], "sizeDelta": [100, 100], "anchoredPosition": [500, 0]}},
    {"type": "Image"}, {"type": "Button"}]})";

TEST_F(PointerRoutingTest, ADragPastTheThresholdGoesToTheScrollViewInsteadOfTheButton) {
  Scene& scene = LoadScene(ScrollScene("Elastic", kContentButtons));
  Watch(scene, "button");
  auto& scroll = Get<ScrollRect>(scene, "scroll");

  // Within the threshold the press stays a click and the content stays put.
  ui().PointerDown({350, 400});
  ui().PointerMove({356, 404});
  EXPECT_FALSE(scroll.dragging());
  ui().PointerUp({356, 404});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(Rt(scene, "content").anchoredPosition().x, 0);

  // Past it the scroll view drags, and releasing over the button clicks nothing.
  ui().PointerDown({350, 400});
  ui().PointerMove({339, 400});
  EXPECT_TRUE(scroll.dragging());
  ui().PointerMove({300, 400});
  EXPECT_FLOAT_EQ(Rt(scene, "content").anchoredPosition().x, -39);
  ui().PointerMove({350, 400});
  ui().PointerUp({350, 400});
  EXPECT_FALSE(scroll.dragging());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, TheViewportMaskHidesContentOutsideIt) {
  Scene& scene = LoadScene(ScrollScene("Elastic", kContentButtons));
  int hiddenClicks = 0;
  Get<Button>(scene, "hidden").onClick.AddListener([&] { ++hiddenClicks; });
  Tap({850, 400});
  EXPECT_EQ(ui().Raycast({850, 400}), nullptr);
  Rt(scene, "content").SetAnchoredPosition({-400, 0});  // now at screen 400..500
  Tap({450, 400});
  EXPECT_EQ(hiddenClicks, 1);
}

TEST(UiInputTest, TouchesFromTheInputSystemClickAndDrag) {
  Engine engine(EngineConfig{testing::AssetsDir(), 1, testing::kTestStep});
  RegisterUiTypes();
  InputSystem input;
  UiSystem& ui = InstallUi(engine, &input, std::make_unique<TextMeasure>(FontFiles{}));
  engine.SetScreenSize({1000, 800});
  Scene* scene =
      engine.scenes().LoadSceneFromText("Test", testing::ScrollScene("Elastic", kContentButtons));
  ASSERT_NE(scene, nullptr);
  int clicks = 0;
  for (const auto& o : scene->objects()) {
    if (o->name() == "button") o->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  }
  auto frame = [&] {
    input.BeginFrame();
    engine.Frame();
  };
  input.TouchDown({350, 400});
  frame();
  input.TouchUp({350, 400});
  frame();
  EXPECT_EQ(clicks, 1);

  RectTransform* content = nullptr;
  for (const auto& o : scene->objects()) {
    if (o->name() == "content") content = o->GetComponent<RectTransform>();
  }
  input.TouchDown({350, 400});
  frame();
  for (float x = 330; x >= 250; x -= 20) {
    input.TouchMove({x, 400});
    frame();
  }
  input.TouchUp({250, 400});
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(content->anchoredPosition().x, -60);
  EXPECT_FALSE(ui.isPointerDown());
}

}  // namespace
}  // namespace swell
