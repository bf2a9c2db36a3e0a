// The marks of the player's runner in the real "Game" scene: none over the
// title or the shop, shown from the ready phase, gone once the runner is
// steered off the course into the sea.
#include "race/runner/runner_marker.h"

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "race/camera/camera_mover.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

class RunnerMarkerInGame : public testing::RaceTest {
 protected:
  // Whether any mark shows: the marker says so, and so do its objects.
  bool Marked() const {
    bool anyActive = false;
    for (const Ref<GameObject>& part : marker_->parts) {
      if (part && part->activeInHierarchy()) anyActive = true;
    }
    EXPECT_EQ(anyActive, marker_->Shown());
    return anyActive;
  }
  void Tap(Vec2 at) {
    input().TouchDown(at);
    engine().Frame();
    input().TouchUp(at);
    engine().Frame();
  }

  RunnerMarker* marker_ = nullptr;
};

TEST_F(RunnerMarkerInGame, ShowsOnlyFromReadyUntilTheRunnerSinks) {
  ASSERT_NE(engine().scenes().LoadSceneNow("Game"), nullptr);
  marker_ = FindObjectOfType<RunnerMarker>();
  ASSERT_NE(marker_, nullptr);
  ASSERT_EQ(marker_->parts.size(), 2u);
  engine().RunFor(0.5);
  EXPECT_FALSE(Marked()) << "over the title";
  ASSERT_NE(engine().scenes().LoadSceneNow("Shop", LoadSceneMode::Additive), nullptr);
  engine().RunFor(0.5);
  EXPECT_FALSE(Marked()) << "over the shop";
  engine().scenes().UnloadSceneAsync("Shop");
  engine().RunFor(0.2);

  const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
  Tap(centre);
  EXPECT_TRUE(Marked()) << "from the ready phase";
  engine().RunFor(2.5);
  EXPECT_TRUE(Marked()) << "in the race";

  // A long drag to the right takes the runner over the edge into the sea.
  const Vec2 from(Screen::width() * 0.5f, Screen::height() / 3.0f);
  input().TouchDown(from);
  engine().Frame();
  input().TouchMove(from + Vec2(260, 0));
  const MyPlayer* runner = FindObjectOfType<MyPlayer>();
  const CameraMover* camera = FindObjectOfType<CameraMover>();
  ASSERT_NE(runner, nullptr);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->TrackingPlayer());
  // The camera stops following in the frame the runner splashes through the surface.
  bool splashed = false, markedAfterSplash = false;
  RunUntil(
      [&] {
        if (!camera->TrackingPlayer()) splashed = true;
        if (splashed && Marked()) markedAfterSplash = true;
        return runner->Sunk();
      },
      10);
  ASSERT_TRUE(runner->Sunk()) << "the drag took the runner into the sea";
  EXPECT_TRUE(splashed);
  EXPECT_FALSE(markedAfterSplash) << "hidden once the runner went through the surface";
  engine().RunFor(2.0);
  EXPECT_FALSE(Marked()) << "after sinking";
}

}  // namespace
}  // namespace swell
