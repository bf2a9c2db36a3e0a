// UI components authored in scene files: the serialised names load, the
// enumerations load by member name, and editor-configured callbacks run.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

// Loads one JSON scene, checks the values its components hold after a frame, then taps two of its
// controls and checks the result. The test and the scene text depend on each other: objects are
// looked up by name, and the tap points follow from the authored anchors and sizes on the 1000 x
// 800 screen. Inside the scene, objects refer to each other by id. The button comes before the
// title and panel it names, so such references have to resolve whatever the order of the objects.
const char* kScene = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "close", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image", "fields": {"color": [0, 0, 1, 1]}},
      {"type": "Button", "fields": {"interactable": true, "onClick": [
        {"target": "panel", "call": "SetActive", "arg": false},
        {"target": "title", "component": "RichText", "call": "SetText", "arg": "closed"}]}}]},
    {"name": "mute", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": true, "interactable": false}}]},
    {"name": "title", "id": "title", "components": [
      {"type": "RectTransform"}, {"type": "RichText", "fields": {
        "text": "Shop", "fontSize": 48.5, "enableWordWrapping": false, "overflowMode": "Ellipsis"}}]},
    {"name": "panel", "id": "panel", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
      {"type": "ScrollRect", "fields": {"content": {"ref": "grid"}, "viewport": {"ref": "panel"},
        "horizontal": false, "vertical": true, "movementType": "Clamped", "elasticity": 0.2,
        "inertia": false, "decelerationRate": 0.5}}],
     "children": [{"name": "grid", "id": "grid", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
        {"type": "GridLayoutGroup", "fields": {"cellSize": [100, 100], "spacing": [0, 0],
          "startCorner": "LowerRight", "startAxis": "Vertical",
          "constraint": "FixedRowCount", "constraintCount": 2, "childAlignment": "LowerRight"}}],
       "children": [
        {"name": "a", "components": [{"type": "RectTransform"}]},
        {"name": "b", "components": [{"type": "RectTransform"}]},
        {"name": "c", "components": [{"type": "RectTransform"}]}]}]}]}]})";

TEST_F(UiTest, AuthoredComponentsLoadAndTheirCallbacksRun) {
  Scene& scene = LoadScene(kScene);
  engine().Frame();

  // Cell positions are measured from the grid's top left, with y growing downwards. In the 400 x
  // 400 grid the first 100 x 100 cell sits at (300, 300), the second goes above it at (300, 200),
  // and with both rows used the third opens a new column to the left at (200, 300).
  auto& grid = Get<GridLayoutGroup>(scene, "grid");
  EXPECT_EQ(grid.constraint(), GridLayoutGroup::Constraint::FixedRowCount);
  // Two rows filled upwards from the lower right, in the grid's lower-right corner.
  EXPECT_EQ(grid.cellPositions(), (std::vector<Vec2>{{300, 300}, {300, 200}, {200, 300}}));

  auto& scroll = Get<ScrollRect>(scene, "panel");
  // The panel names itself as viewport, so a reference may point back to the object that holds it.
  EXPECT_EQ(scroll.viewport(), &Rt(scene, "panel"));
  EXPECT_EQ(scroll.movementType(), ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(scroll.inertia());
  EXPECT_FLOAT_EQ(scroll.elasticity(), 0.2f);
  EXPECT_FLOAT_EQ(scroll.decelerationRate(), 0.5f);

  auto& title = Get<RichText>(scene, "title");
  EXPECT_FLOAT_EQ(title.fontSize(), 48.5f);
  EXPECT_EQ(title.overflowMode(), TextOverflowModes::Ellipsis);

  // The locked toggle ignores taps; the button runs its editor calls in order.
  ui().PointerDown({950, 50});
  // Anchored to the lower right, the toggle covers x 900 to 1000 and y 0 to 100. It starts on, so
  // a tap that got through would switch it off.
  ui().PointerUp({950, 50});
  EXPECT_TRUE(Get<Toggle>(scene, "mute").isOn());
  // The button covers the 100 x 100 square at the lower left.
  ui().PointerDown({50, 50});
  ui().PointerUp({50, 50});
  // The title is a sibling of the panel, not its child, so hiding the panel leaves it active.
  EXPECT_FALSE(Find(scene, "panel")->activeSelf());
  EXPECT_EQ(title.text(), "closed");
}

}  // namespace
}  // namespace swell
