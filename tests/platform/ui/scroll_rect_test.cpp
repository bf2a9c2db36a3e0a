// Scroll view: dragging, elastic edges, inertia after release, clamped
// movement, the value-changed notification and derived end-of-drag handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "scroll_fixture.h"

namespace swell {
namespace {

using testing::ScrollScene;
using testing::UiTest;

class ScrollRectTest : public UiTest {
 protected:
  float ContentX(Scene& scene) { return Rt(scene, "content").anchoredPosition().x; }
  // Presses at the view's centre and moves past the drag threshold, so the
  // drag has begun at x = 480 with the content where it was.
  void BeginDrag() {
    ui().PointerDown({500, 400});
    ui().PointerMove({480, 400});
  }
};

TEST_F(ScrollRectTest, DragMovesTheContentByThePointerMovementSinceTheDragBegan) {
  Scene& scene = LoadScene(ScrollScene("Elastic"));
  auto& scroll = Get<ScrollRect>(scene, "scroll");
  BeginDrag();
  EXPECT_TRUE(scroll.dragging());
  EXPECT_FLOAT_EQ(ContentX(scene), 0);
  ui().PointerMove({380, 410});
  EXPECT_FLOAT_EQ(ContentX(scene), -100);
  EXPECT_FLOAT_EQ(Rt(scene, "content").anchoredPosition().y, 0);  // horizontal only
  ui().PointerMove({330, 400});
  EXPECT_FLOAT_EQ(ContentX(scene), -150);
  ui().PointerUp({330, 400});
  EXPECT_FALSE(scroll.dragging());
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesLessThanThePointerAndSpringsBack) {
  Scene& scene = LoadScene(ScrollScene("Elastic"));
  BeginDrag();
  ui().PointerMove({580, 400});  // 100 past the left limit
  const float rubber = (1 - 1 / (100 * 0.55f / 400 + 1)) * 400;
  EXPECT_NEAR(ContentX(scene), rubber, 1e-3);
  ui().PointerUp({580, 400});

  float previous = ContentX(scene);
  for (int frame = 0; frame < 64; ++frame) {
    engine().Frame();
    const float x = ContentX(scene);
    EXPECT_LE(x, previous) << frame;
    EXPECT_GE(x, 0) << frame;  // a critically damped spring: no overshoot
    previous = x;
  }
  EXPECT_NEAR(ContentX(scene), 0, 0.05);

  // Past the right end the spring pulls the other way, back to -800.
  BeginDrag();
  ui().PointerMove({-420, 400});
  EXPECT_LT(ContentX(scene), -800);
  EXPECT_GT(ContentX(scene), -900);
  ui().PointerUp({-420, 400});
  engine().RunFrames(64);
  EXPECT_NEAR(ContentX(scene), -800, 0.05);
}

TEST_F(ScrollRectTest, InertiaCarriesTheDragSpeedAndDecelerates) {
  Scene& scene = LoadScene(ScrollScene("Elastic"));
  auto& scroll = Get<ScrollRect>(scene, "scroll");
  BeginDrag();
  float x = 480;
  for (int frame = 0; frame < 60; ++frame) {  // 4 pixels a frame: 256 px/s to the left
    x -= 4;
    ui().PointerMove({x, 400});
    engine().Frame();
  }
  EXPECT_NEAR(scroll.velocity().x, -256, 1);
  ui().PointerUp({x, 400});

  const float rate = std::pow(0.135f, testing::kTestStep);
  std::vector<float> speeds;
  float released = ContentX(scene);
  for (int frame = 0; frame < 10; ++frame) {
    const float before = scroll.velocity().x;
    engine().Frame();
    EXPECT_NEAR(scroll.velocity().x, before * rate, 1e-3) << frame;
  }
  EXPECT_LT(ContentX(scene), released);
  // It comes to rest once slower than one unit a second, inside the content.
  engine().RunFrames(600);
  EXPECT_EQ(scroll.velocity().x, 0);
  const float rest = ContentX(scene);
  engine().RunFrames(10);
  EXPECT_EQ(ContentX(scene), rest);
  EXPECT_LT(rest, released);
  EXPECT_GE(rest, -800);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEdges) {
  Scene& scene = LoadScene(ScrollScene("Clamped"));
  BeginDrag();
  ui().PointerMove({580, 400});
  EXPECT_FLOAT_EQ(ContentX(scene), 0);
  ui().PointerMove({-500, 400});
  EXPECT_FLOAT_EQ(ContentX(scene), -800);
  ui().PointerUp({-500, 400});
  engine().RunFrames(30);
  EXPECT_FLOAT_EQ(ContentX(scene), -800);
}

TEST_F(ScrollRectTest, ValueChangedFollowsEveryMoveOfTheContent) {
  Scene& scene = LoadScene(ScrollScene("Unrestricted"));
  auto& scroll = Get<ScrollRect>(scene, "scroll");
  std::vector<Vec2> values;
  scroll.onValueChanged.AddListener([&](Vec2 v) { values.push_back(v); });
  engine().Frame();
  EXPECT_TRUE(values.empty());
  // Moved by code (as a snap tween does): reported at the end of the frame.
  Rt(scene, "content").SetAnchoredPosition({-400, 0});
  engine().Frame();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0].x, 0.5f);
  engine().Frame();
  EXPECT_EQ(values.size(), 1u);
  scroll.SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(ContentX(scene), -800);
}

// A paged view's way of extending the end of a drag.
class StoppingScroller : public ScrollRect {
 public:
  std::vector<Vec2> endDeltas;
  void OnEndDrag(PointerEventData& eventData) override {
    ScrollRect::OnEndDrag(eventData);
    StopMovement();
    endDeltas.push_back(eventData.delta);
  }
};

TEST_F(ScrollRectTest, DerivedEndOfDragSeesTheLastStepsMovement) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [{"name": "view", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}}, {"type": "Image"}],
       "children": [{"name": "content", "components": [{"type": "RectTransform",
          "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                     "sizeDelta": [1200, 200]}}]}]}]}]})");
  auto* scroller = Find(scene, "view")->AddComponent<StoppingScroller>();
  scroller->SetContent(&Rt(scene, "content"));
  scroller->SetVertical(false);

  // A flick: fast steps, lifted where the last step ended.
  ui().PointerDown({500, 400});
  ui().PointerMove({470, 400});
  engine().Frame();
  ui().PointerMove({440, 400});
  engine().Frame();
  ui().PointerMove({433, 400});
  engine().Frame();
  ui().PointerUp({433, 400});
  // A slow drag held still for two frames before lifting.
  ui().PointerDown({500, 400});
  ui().PointerMove({520, 400});
  engine().RunFrames(2);
  ui().PointerUp({520, 400});
  // A release that moves reports its own step.
  ui().PointerDown({500, 400});
  ui().PointerMove({530, 400});
  ui().PointerUp({527, 401});

  EXPECT_EQ(scroller->endDeltas, (std::vector<Vec2>{{-7, 0}, {0, 0}, {-3, 1}}));
  EXPECT_EQ(scroller->velocity(), Vec2(0, 0));
}

}  // namespace
}  // namespace swell
