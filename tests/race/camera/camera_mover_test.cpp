// The race camera: the swing into the chase view on ready, following the
// runner's z from the start, the goal view framed by the runner's size, and
// the view held on a fall.
#include "race/camera/camera_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/scene_components.h"
#include "race/goal/game_manager.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

// Load edits this text by searching for the camera's fieldOfView entry and the holdOffset entry,
// so reformatting either breaks it. The fields of view differ (55 authored, 60 running, 50 at the
// goal) so that a check can tell which view the lens is in.
constexpr const char* kCameraAndGoal = R"(
    {"name": "Goal", "id": "goal", "position": [3, 0.5, 30], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 4, 1]}},
      {"type": "Goal", "fields": {"collider": {"ref": "goal"}, "crapClip": {"asset": "sounds/clap"}}}]},
    {"name": "Overview Light", "id": "light", "components": [{"type": "Light", "fields": {"intensity": 0.6}}]},
    {"name": "Camera", "id": "camera", "position": [9, 11, -10], "rotation": [30, -35, 0], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 55}},
      {"type": "CameraMover", "fields": {
        "camera": {"ref": "camera"}, "player": {"ref": "runner"}, "light": {"ref": "light"},
        "runOffset": [0, 7, -10], "runOffsetRot": [24, 0, 0], "runFieldOfView": 60,
        "goalOffset": [0, 3, 9], "goalOffsetRot": [12, 180, 0], "goalFieldOfView": 50,
        "holdOffset": [4, 8, -7]}}]})";

// These three repeat the camera's position, runOffset and goalOffset from the scene text and have
// to change with it.
const Vec3 kAuthored(9, 11, -10);
const Vec3 kRunOffset(0, 7, -10);
const Vec3 kGoalOffset(0, 3, 9);

float DegreesBetween(Quat a, Quat b) {
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The raw pointers refer into the loaded scene and are null until Load sets them, so the looping
// tests call Load again after each Restart before they touch the camera.
class RaceCamera : public testing::RaceTest {
 protected:
  // `cameraFields` and `moverFields` are added to the camera's and the mover's fields.
  MyPlayer* Load(const std::string& cameraFields = "", const std::string& moverFields = "") {
    std::string scene = kCameraAndGoal;
    // The added text lands right after an existing field, so it has to begin with a comma. 17 is
    // the length of the searched text, as 24 is below; a search that finds nothing makes replace
    // throw std::out_of_range.
    scene.replace(scene.find("\"fieldOfView\": 55"), 17, "\"fieldOfView\": 55" + cameraFields);
    scene.replace(scene.find("\"holdOffset\": [4, 8, -7]"), 24,
                  "\"holdOffset\": [4, 8, -7]" + moverFields);
    MyPlayer* runner =
        LoadRunner<MyPlayer>(testing::RunnerScene("MyPlayer", "[3, 0, 0]", "", scene));
    GameObject* object = Find(*scene_, "Camera");
    camera_ = &object->transform();
    lens_ = object->GetComponent<Camera>();
    mover_ = object->GetComponent<CameraMover>();
    light_ = Find(*scene_, "Overview Light")->GetComponent<Light>();
    return runner;
  }
  Vec3 CameraAt() const { return camera_->position(); }

  Transform* camera_ = nullptr;
  Camera* lens_ = nullptr;
  CameraMover* mover_ = nullptr;
  Light* light_ = nullptr;
};

TEST_F(RaceCamera, ReadySwingsIntoTheChaseViewBehindTheRunner) {
  MyPlayer* runner = Load();
  ASSERT_NE(runner, nullptr);
  engine().RunFor(0.5);
  EXPECT_EQ(CameraAt(), kAuthored) << "the authored overview until ready";
  const Vec3 target = runner->transform().position() + kRunOffset;
  state_->ReadyEvent.Invoke();
  engine().RunFor(0.5);
  // Lens, light and turn are done after half a second while the move takes a whole one, so the
  // position is checked at its half-way point and again at its end.
  EXPECT_NEAR(lens_->fieldOfView(), 60, 1e-3f);
  EXPECT_NEAR(light_->intensity(), 0, 1e-5f);
  EXPECT_LT(DegreesBetween(camera_->rotation(), EulerToQuat(Vec3(24, 0, 0))), 0.05f);
  // Half-way through the 1 s move, the default out-quad ease has done three quarters.
  const Vec3 half = kAuthored + (target - kAuthored) * 0.75f;
  // Three quarters of the way from (9, 11, -10) to (3, 7, -10) is (4.5, 8, -10).
  EXPECT_NEAR(glm::distance(CameraAt(), half), 0, 1e-3f);
  engine().RunFor(0.5);
  EXPECT_NEAR(glm::distance(CameraAt(), Vec3(3, 7, -10)), 0, 1e-3f);
  EXPECT_FALSE(mover_->TrackingPlayer());
}

struct FollowCase {
  const char* name;
  bool ready;
  double startAfterReady;  // seconds; the chase swing takes 1 s
};

TEST_F(RaceCamera, FollowingKeepsTheOffsetsXAndYAndOnlyZFollows) {
  // The second row starts the race with 0.75 s of the swing still to run, so following must take
  // over from an unfinished move; the third never swings at all.
  const FollowCase cases[] = {
      {"after the swing", true, 1.25},
      {"during the swing", true, 0.25},
      {"without a ready phase", false, 0.5},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MyPlayer* runner = Load();
    ASSERT_NE(runner, nullptr);
    if (c.ready) state_->ReadyEvent.Invoke();
    engine().RunFor(c.startAfterReady);
    if (!c.ready) {
      EXPECT_EQ(CameraAt(), kAuthored);
    }
    StartRace();
    input().TouchDown(Vec2(100, 300));
    for (int i = 0; i < 96; ++i) {
      if (i > 2) input().TouchMove(Vec2(100 + 2.0f * static_cast<float>(i), 300));
      engine().Frame();
      const Vec3 runnerAt = runner->transform().position();
      // x 0 and y 7 are the offset's own values, not added to the runner's position. The check
      // holds from the first frame after the start, so nothing eases into the chase.
      EXPECT_NEAR(glm::distance(CameraAt(), Vec3(0, 7, runnerAt.z - 10)), 0, 1e-4f)
          << "frame " << i;
    }
    EXPECT_GT(runner->transform().position().x, 4.5f)
        << "the runner steered right; the camera did not";
    if (c.ready) {
      EXPECT_LT(DegreesBetween(camera_->rotation(), EulerToQuat(Vec3(24, 0, 0))), 0.05f);
      EXPECT_NEAR(lens_->fieldOfView(), 60, 1e-3f);
    }
  }
}

TEST_F(RaceCamera, GoalViewIsFramedByTheRunnersSummedScale) {
  struct GoalCase {
    const char* name;
    int headItems;
    float sumScale;
  };
  const GoalCase cases[] = {{"a fresh runner", 0, 3}, {"two head items", 2, 4.5f}};
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MyPlayer* runner = Load();
    ASSERT_NE(runner, nullptr);
    // Each item adds 0.75 to the sum: 3 + 2 * 0.75 = 4.5.
    for (int i = 0; i < c.headItems; ++i) runner->FluctHead(0.75f);
    ASSERT_NEAR(runner->GetSumScale(), c.sumScale, 1e-5f);
    // Recorded inside the goal callback, because the goal view is framed on where the runner was
    // at that moment.
    Vec3 runnerAtGoal(0);
    GameManager::Instance()->MyPlayerGoalAction.Add(
        [&] { runnerAtGoal = runner->transform().position(); });
    state_->ReadyEvent.Invoke();
    StartRace();
    ASSERT_GT(RunUntil([&] { return clock_.ends > 0; }, 5.0), 0);
    EXPECT_FALSE(mover_->TrackingPlayer());
    engine().RunFor(0.5);
    EXPECT_NEAR(lens_->fieldOfView(), 50, 1e-3f);
    EXPECT_LT(DegreesBetween(camera_->rotation(), EulerToQuat(Vec3(12, 180, 0))), 0.05f);
    engine().RunFor(0.5);
    // The offset grows with the sum, by 0.5 of it in x and 0.2 in y: (1.5, 3.6, 9) for a sum of 3
    // and (2.25, 3.9, 9) for 4.5.
    const Vec3 expected =
        runnerAtGoal + kGoalOffset + Vec3(0.5f * c.sumScale, 0.2f * c.sumScale, 0);
    EXPECT_NEAR(glm::distance(CameraAt(), expected), 0, 1e-3f);
    engine().RunFor(1.0);
    EXPECT_NEAR(glm::distance(CameraAt(), expected), 0, 1e-3f) << "no following after the goal";
  }
}

// Holding on a fall: following stops, and the camera eases to holdOffset
// from where the runner is, on the side it went over, looking at it.
TEST_F(RaceCamera, HoldOnPlayerEasesInFromTheSideTheRunnerWentOver) {
  const struct {
    const char* name;
    float steer;  // pixels dragged sideways
    float sideX;  // the hold offset's x on that side
  } cases[] = {{"over the right", 60, 4}, {"over the left", -60, -4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MyPlayer* runner = Load();
    ASSERT_NE(runner, nullptr);
    StartRace();
    input().TouchDown(Vec2(270, 300));
    for (int i = 1; i <= 30; ++i) {
      input().TouchMove(Vec2(270 + c.steer * static_cast<float>(i) / 30, 300));
      engine().Frame();
    }
    input().TouchUp(Vec2(270 + c.steer, 300));
    const Vec3 at = runner->transform().position();
    // The product is positive when the runner moved the way it was steered, whichever sign that
    // has, so the case really is on the side it names.
    ASSERT_GT((at.x - 3) * c.steer, 0) << "the runner started at x 3 and steered";
    mover_->HoldOnPlayer();
    EXPECT_FALSE(mover_->TrackingPlayer());
    engine().RunFor(1.0);
    // The runner's position was read before the hold began, and the camera settles by that point.
    // Only the offset's x is mirrored for the left side; y and z stay.
    const Vec3 expected = at + Vec3(c.sideX, 8, -7);
    EXPECT_NEAR(glm::distance(CameraAt(), expected), 0, 1e-3f);
    // The dot product of two unit vectors is 1 when they point the same way; 1e-4 allows a little
    // under one degree.
    EXPECT_NEAR(glm::dot(camera_->forward(), glm::normalize(at - expected)), 1, 1e-4f);
  }
}

// With holdScreenY the held view shows the point at that height of the
// screen, in the middle across, whatever the screen's shape does to the
// picture (here a tall screen's view grows mostly above, as in the race).
TEST_F(RaceCamera, HoldShowsThePointAtItsScreenHeightOnEveryScreenShape) {
  const Vec2Int sizes[] = {{540, 960}, {1080, 2340}, {1280, 720}};
  for (const Vec2Int size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Restart();
    engine().SetScreenSize(size);
    MyPlayer* runner =
        Load(R"(, "referenceAspect": 0.5625, "extraViewAbove": 1.5)", R"(, "holdScreenY": 0.6)");
    ASSERT_NE(runner, nullptr);
    StartRace();
    engine().RunFor(0.5);
    const Vec3 at = runner->transform().position();
    mover_->HoldOnPlayer();
    engine().RunFor(1.0);
    // With holdScreenY the camera still ends at the plain holdOffset, so the height on the screen
    // has to come from the picture and not from another position.
    EXPECT_NEAR(glm::distance(CameraAt(), at + Vec3(4, 8, -7)), 0, 1e-3f);
    const Vec3 seen = lens_->WorldToScreenPoint(at);
    EXPECT_NEAR(seen.x, size.x * 0.5f, 1.0f);
    // That is 576 of 960, 1404 of 2340 and 432 of 720, to within a pixel.
    EXPECT_NEAR(seen.y, size.y * 0.6f, 1.0f);
  }
}

}  // namespace
}  // namespace swell
