// Rectangles from anchors, pivots and sizes; anchored positions kept in step
// with the Transform; world corners in canvas pixels.
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

// The checks are non-fatal, so one wrong rectangle reports all its wrong fields. Failures point at
// this helper's lines, which is why the table test labels its rows with SCOPED_TRACE.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

// The five vectors after the label are set on a child; rect and local are what must come out. rect
// is measured from the child's own pivot, while local places that pivot relative to the parent's,
// so the anchored position shows in local and not in rect.
struct RectCase {
  const char* label;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect rect;
  Vec2 local;
};

class RectTransformTest : public UiTest {
 protected:
  // A 400 x 200 parent centred on its pivot.
  RectTransform& MakeParent(Scene& scene) {
    // No canvas sits above this object, so no scale enters the numbers: its rectangle runs from
    // (-200, -100) to (200, 100).
    GameObject& parent = scene.CreateObject("parent");
    auto* rt = parent.AddComponent<RectTransform>();
    rt->SetSizeDelta({400, 200});
    return *rt;
  }
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsAndPivot) {
  // Size is the anchor span in the parent plus sizeDelta: "stretched" gets 400 - 20 by 200 - 10.
  // In "bottom strip" the anchors span 400 x 0, so the height is all sizeDelta, and the anchor
  // point (0, -100) plus the anchored (0, 10) gives local (0, -90).
  const RectCase cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {0, 0},
       {-50, -25, 100, 50},
       {0, 0}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 5}, {0, 0, 100, 50}, {-190, -95}},
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -5}, {0, -50, 100, 50}, {-190, 95}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {0, 0}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 10}, {-200, 0, 400, 40}, {0, -90}},
      {"right middle",
       {1, .5f},
       {1, .5f},
       {1, .5f},
       {60, 20},
       {-5, 0},
       {-60, -10, 60, 20},
       {195, 0}},
  };
  Scene& scene = LoadScene(R"({"objects": []})");
  RectTransform& parent = MakeParent(scene);
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject& child = scene.CreateObject(c.label, &parent.transform());
    auto* rt = child.AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, c.local.x);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, c.local.y);
    // The Transform is the truth: moving it moves the anchored position by as much.
    child.transform().SetLocalPosition({c.local.x + 7, c.local.y - 3, 0});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, c.anchored.x + 7);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, c.anchored.y - 3);
  }
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentChanges) {
  Scene& scene = LoadScene(R"({"objects": []})");
  RectTransform& parent = MakeParent(scene);
  GameObject& corner = scene.CreateObject("corner", &parent.transform());
  auto* cornerRt = corner.AddComponent<RectTransform>();
  cornerRt->SetAnchorMin({1, 1});
  cornerRt->SetAnchorMax({1, 1});
  cornerRt->SetAnchoredPosition({-10, -10});
  GameObject& fill = scene.CreateObject("fill", &parent.transform());
  auto* fillRt = fill.AddComponent<RectTransform>();
  fillRt->SetAnchorMin({0, 0});
  fillRt->SetAnchorMax({1, 1});
  fillRt->SetSizeDelta({0, 0});
  GameObject& inner = scene.CreateObject("inner", &fill.transform());
  auto* innerRt = inner.AddComponent<RectTransform>();
  innerRt->SetAnchorMin({0, 0});
  innerRt->SetAnchorMax({0, 0});
  innerRt->SetAnchoredPosition({5, 5});

  // In its own space the parent's rectangle goes from (-200, -100)..(200, 100) to (0, 0)..(600,
  // 300). No frame runs before the checks, so the children must already be right when read.
  parent.SetSizeDelta({600, 300});
  parent.SetPivot({0, 0});

  EXPECT_EQ(cornerRt->anchoredPosition(), Vec2(-10, -10));
  EXPECT_EQ(corner.transform().localPosition(), Vec3(590, 290, 0));
  // Stretched with a zero sizeDelta, the fill takes the whole 600 x 300; its pivot stays centred,
  // so its corner is at (-300, -150).
  ExpectRect(fillRt->rect(), -300, -150, 600, 300);
  EXPECT_EQ(fill.transform().localPosition(), Vec3(300, 150, 0));
  // Two levels down: the inner element stays 5 units from the fill's corner.
  EXPECT_EQ(innerRt->anchoredPosition(), Vec2(5, 5));
  EXPECT_EQ(inner.transform().localPosition(), Vec3(-295, -145, 0));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndParentEdges) {
  Scene& scene = LoadScene(R"({"objects": []})");
  RectTransform& parent = MakeParent(scene);
  GameObject& child = scene.CreateObject("child", &parent.transform());
  auto* rt = child.AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0.5f, 1});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  // The anchors span 200 x 200 of the parent (half its width, all its height), so sizes of 150 and
  // 100 are stored as 150 - 200 and 100 - 200.
  EXPECT_EQ(rt->sizeDelta(), Vec2(-50, -100));
  EXPECT_EQ(rt->rect().size(), Vec2(150, 100));

  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 80);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 40);
  // Its left edge 20 from the parent's left (-200), its top 30 below the parent's top (100).
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  // Corner 1 is the top-left and corner 3 the bottom-right: -200 + 20 = -180 and 80 wide ends at
  // -100, 100 - 30 = 70 and 40 high ends at 30.
  EXPECT_EQ(corners[1], Vec3(-180, 70, 0));
  EXPECT_EQ(corners[3], Vec3(-100, 30, 0));
}

TEST_F(RectTransformTest, AnExpandingCanvasKeepsItsWholeReferenceOnEveryScreen) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "canvas", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"referenceResolution": [540, 960], "screenMatchMode": "Expand"}}]}]})");
  auto& canvas = Get<Canvas>(scene, "canvas");
  const struct {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
  } cases[] = {
      {{540, 960}, 1, {540, 960}},
      {{1080, 2340}, 2, {540, 1170}},  // a tall phone: the width decides, the canvas grows down
      {{1280, 720}, 0.75f, {1280 / 0.75f, 960}},  // landscape: the height decides
  };
  // Expand takes the smaller of width / 540 and height / 960: for 1080 x 2340 that is min(2,
  // 2.4375) = 2, which leaves 2340 / 2 = 1170 units of height.
  for (const auto& c : cases) {
    engine().SetScreenSize(Vec2Int(c.screen));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.screen.x;
    EXPECT_NEAR(Rt(scene, "canvas").rect().width, c.canvasSize.x, 1e-3f);
    EXPECT_NEAR(Rt(scene, "canvas").rect().height, c.canvasSize.y, 1e-3f);
  }
  // The screen is still the last row's 1280 x 720. Shrink takes the larger ratio, 1280 / 540,
  // where Expand took 720 / 960.
  canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Shrink);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1280.0f / 540);
}

// A safe area takes its strips off the screen: a top-right badge sits under
// the top strip, a bottom-anchored one above the bottom strip, and the canvas
// scales to what is left.
TEST_F(RectTransformTest, ACanvasKeepsOutOfTheSafeArea) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "canvas", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"referenceResolution": [540, 960], "screenMatchMode": "Expand"}}],
     "children": [
      {"name": "top", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}}]},
      {"name": "bottom", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50]}}]}]}]})");
  // The strips leave 2340 - 120 - 80 = 2140 pixels of height. 2140 / 960 is about 2.23, still
  // above the width's 1080 / 540, so the scale is 2 and a 100 x 50 badge covers 200 x 100 pixels.
  engine().SetScreenSize({1080, 2340});
  ui().SetSafeArea({120, 80});
  EXPECT_FLOAT_EQ(Get<Canvas>(scene, "canvas").scaleFactor(), 2.0f);
  ExpectRect(Rt(scene, "top").worldRect(), 880, 2340 - 120 - 100, 200, 100);
  ExpectRect(Rt(scene, "bottom").worldRect(), 0, 80, 200, 100);
  ui().SetSafeArea({});
  ExpectRect(Rt(scene, "top").worldRect(), 880, 2240, 200, 100);
}

TEST_F(RectTransformTest, CanvasWorldUnitsAreScreenPixels) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "canvas", "components": [
      {"type": "RectTransform"},
      {"type": "Canvas", "fields": {"referenceResolution": [500, 400]}}],
     "children": [
      {"name": "badge", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "sizeDelta": [50, 20], "anchoredPosition": [10, -10]}}]}]}]})");
  auto& canvas = Get<Canvas>(scene, "canvas");
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  // The canvas's own rectangle stays in reference units; the factor of 2 shows up in world values.
  ExpectRect(Rt(scene, "canvas").rect(), -250, -200, 500, 400);
  // 10 reference units from the top-left corner are 20 screen pixels.
  ExpectRect(Rt(scene, "badge").worldRect(), 20, 740, 100, 40);

  // The two ratios now disagree, 500 / 500 = 1 and 800 / 400 = 2, and the default match mode goes
  // by the width. The canvas is then 800 units high, so the badge's top is at 790 and its bottom
  // at 770.
  engine().SetScreenSize({500, 800});
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  ExpectRect(Rt(scene, "badge").worldRect(), 10, 770, 50, 20);
  EXPECT_EQ(Rt(scene, "badge").anchoredPosition(), Vec2(10, -10));

  // A world position in pixels lands there (how cash icons are placed).
  Find(scene, "badge")->transform().SetPosition({100, 100, 0});
  // SetPosition places the pivot, here the top-left corner, so the 50 x 20 badge covers 100..150
  // across and 80..100 up.
  Vec2 centre = Rt(scene, "badge").worldRect().center();
  EXPECT_FLOAT_EQ(centre.x, 125);
  EXPECT_FLOAT_EQ(centre.y, 90);
}

}  // namespace
}  // namespace swell
