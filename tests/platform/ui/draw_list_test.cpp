// The draw list: screen rectangles in hierarchy order, canvases by sorting
// order, masks clipping what lies below them, and text quads carrying what
// the renderer needs to rasterise the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text_label.h"
#include "ui_fixture.h"

namespace swell {
namespace {

using testing::UiTest;

const char* kScene = R"({"objects": [
  {"name": "top", "components": [{"type": "RectTransform"},
                                 {"type": "Canvas", "fields": {"sortingOrder": 5}}],
   "children": [{"name": "popup", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]},
  {"name": "base", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [300, 100], "anchoredPosition": [100, 100]}},
      {"type": "Image", "fields": {"sprite": null}},
      {"type": "RectMask2D"}],
     "children": [
      {"name": "wide", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [500, 50]}}, {"type": "Image"}]},
      {"name": "off", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "label", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
        {"type": "RichText", "fields": {"text": "GO", "fontSize": 30,
                                        "alignment": "MiddleCenter", "color": [1, 1, 0, 1]}}]}]}]}]})";

TEST_F(UiTest, DrawListIsInDrawOrderWithClipsAndLabels) {
  Scene& scene = LoadScene(kScene);
  std::vector<UiQuad> quads;
  ui().BuildDrawList(quads);
  ASSERT_EQ(quads.size(), 4u);

  EXPECT_EQ(quads[0].rect, Rect({100, 100, 300, 100}));  // panel
  EXPECT_EQ(quads[1].rect, Rect({0, 125, 500, 50}));     // wide, centred on the panel
  EXPECT_EQ(quads[1].clip, Rect({100, 100, 300, 100}));  // cut at the panel's mask
  EXPECT_EQ(quads[2].kind, UiQuadKind::RichText);
  EXPECT_EQ(quads[2].text, "GO");
  EXPECT_FLOAT_EQ(quads[2].fontSize, 30);
  EXPECT_EQ(quads[2].alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(quads[2].color, Vec4(1, 1, 0, 1));
  EXPECT_EQ(quads[2].rect, Rect({100, 120, 300, 60}));
  EXPECT_EQ(quads[3].color, Vec4(1, 0, 0, 1));  // the higher canvas last
  EXPECT_EQ(quads[3].clip, Rect({0, 0, 1000, 800}));

  // The countdown's pop: a label scaled by 2 draws its text twice as large.
  Find(scene, "label")->transform().SetLocalScale({2, 2, 2});
  Get<Image>(scene, "wide").SetEnabled(false);
  ui().BuildDrawList(quads);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_FLOAT_EQ(quads[1].fontSize, 60);
  EXPECT_EQ(quads[1].rect, Rect({-50, 90, 600, 120}));
}

const char* kButtons = R"({"objects": [
  {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
    {"name": "button", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"color": [0.5, 1, 0, 1]}},
      {"type": "Button"}],
     "children": [{"name": "caption", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "RichText", "fields": {"text": "OK", "fontSize": 40, "raycastTarget": false}}]}]},
    {"name": "card", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [200, 100]}},
      {"type": "Image", "fields": {"cornerRadius": 12}}]},
    {"name": "plain", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [200, 100]}},
      {"type": "Image"}]}]}]})";

// Buttons get round corners and sink while held; other images keep the
// corners they were given (none by default).
TEST_F(UiTest, ButtonsAreRoundAndLookPressedWhileHeld) {
  LoadScene(kButtons);
  std::vector<UiQuad> quads;
  ui().BuildDrawList(quads);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_FLOAT_EQ(quads[0].cornerRadius, kControlCornerRadius);
  EXPECT_FLOAT_EQ(quads[2].cornerRadius, 12);
  EXPECT_FLOAT_EQ(quads[3].cornerRadius, 0);
  const std::vector<UiQuad> idle = quads;

  ui().PointerDown({500, 400});
  ui().BuildDrawList(quads);
  EXPECT_EQ(quads[0].rect, Rect::MinMax(Vec2(500, 400) - Vec2(100, 50) * kPressedScale,
                                        Vec2(500, 400) + Vec2(100, 50) * kPressedScale));
  EXPECT_EQ(quads[0].color, Vec4(0.5f * kPressedShade, kPressedShade, 0, 1));
  EXPECT_FLOAT_EQ(quads[1].fontSize, 40 * kPressedScale);  // the caption sinks with it
  EXPECT_EQ(quads[2].rect, idle[2].rect);

  // Dragged off the button it no longer looks held; released, it is as before.
  ui().PointerMove({500, 100});
  ui().BuildDrawList(quads);
  EXPECT_EQ(quads[0].rect, idle[0].rect);
  ui().PointerMove({500, 400});
  ui().PointerUp({500, 400});
  ui().BuildDrawList(quads);
  EXPECT_EQ(quads[0].rect, idle[0].rect);
  EXPECT_EQ(quads[0].color, idle[0].color);
}

}  // namespace
}  // namespace swell
