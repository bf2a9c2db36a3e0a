// The computer runner's lane chooser, on small box courses: lane k lies at
// (k - 5) * 0.5 from the start x; look-ahead casts start 0.75 behind the
// runner with a radius of 0.25, so a box whose near face is at z = d - 0.5
// is met at cast distance d by a runner standing at z = 0.
#include "race/runner/cpu_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/race_fixture.h"

namespace swell {
namespace {

// A thin trigger box in lane `lane`, met at cast distance `distance`.
std::string Box(const std::string& name, int lane, float distance, const std::string& tag) {
  const float x = static_cast<float>(lane - 5) * 0.5f;
  const float z = distance - 0.5f + 0.25f;
  return R"({"name": ")" + name + R"(", "active": false, "tag": ")" + tag + R"(", "position": [)" +
         std::to_string(x) + ", 1, " + std::to_string(z) +
         R"(], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.3, 1, 0.5]}}]})";
}

// The managers, a flat "Terrain" course 4.4 wide, the boxes (switched on after the
// first running frame) and a computer runner at the origin on the runners' layer.
std::string CourseScene(const std::vector<std::string>& boxes, bool body) {
  std::string extra;
  for (const std::string& b : boxes) extra += ",\n" + b;
  return R"({"objects": [
    {"name": "Managers", "components": [
      {"type": "GameStateManager"}, {"type": "GameManager"}, {"type": "ProgressManager"}]},
    {"name": "Ground", "layer": "Terrain", "position": [0, -0.5, 40], "scale": [4.4, 1, 100],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Runner", "id": "runner", "layer": "Player", "components": [)" +
         std::string(body ? R"({"type": "Rigidbody"},)" : "") + R"(
      {"type": "CapsuleCollider", "fields": {"center": [0, 1.8, 0], "radius": 0.6, "height": 3.6}},
      {"type": "CPUPlayer", "fields": {"skins": {"asset": "skins/Catalogue"}, )" +
         std::string(body ? R"("rb": {"ref": "runner"}, )" : "") +
         R"("collider": {"ref": "runner"}, "model": {"ref": "model"}}}],
     "children": [{"name": "Model", "id": "model"}]})" +
         extra + "\n  ]}";
}

class CpuLanes : public testing::RaceTest {};

struct LaneCase {
  const char* name;
  std::vector<std::string> boxes;
  bool removeGround = false;
  int lane;             // chosen lane after the second running frame
  int scoredLane = -1;  // a lane whose score is checked (-1: none)
  int score = 0;
};

TEST_F(CpuLanes, ChoosesTheBestLaneWithGround) {
  const std::vector<LaneCase> cases = {
      {"an empty 4.4-wide course: the leftmost usable lane", {}, false, 2, 2, 1},
      {"an item at distance 6", {Box("Item", 5, 6, "Item")}, false, 5, 5, 470},
      {"an obstacle at distance 4 in the own lane",
       {Box("Rock", 2, 4, "Obstacle")},
       false,
       3,
       2,
       -979},
      {"a coin at distance 2.3 (truncated toward zero)",
       {Box("Coin", 6, 2.3f, "Coin")},
       false,
       6,
       6,
       484},
      {"an obstacle at distance 2.3", {Box("Rock", 4, 2.3f, "Obstacle")}, false, 2, 4, -989},
      {"an untagged blocker hides an item",
       {Box("Crate", 5, 3, "Untagged"), Box("Item", 5, 6, "Item")},
       false,
       2,
       5,
       0},
      {"an item beats a coin at the same distance",
       {Box("Coin", 3, 5, "Coin"), Box("Item", 7, 5, "Item")},
       false,
       7,
       3,
       470},
      {"no usable lane keeps the target", {}, true, 2, 2, -2147483647},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    CPUPlayer* cpu = LoadRunner<CPUPlayer>(CourseScene(c.boxes, /*body=*/false));
    ASSERT_NE(cpu, nullptr);
    StartRace();
    engine().Frame();
    EXPECT_EQ(cpu->PrevLane(), 2) << "from lane 0, ties go to the lowest usable lane";
    for (int k = 0; k < CPUPlayer::RAY_COUNT; ++k) EXPECT_EQ(cpu->LaneUsable(k), k >= 2 && k <= 8);
    for (const auto& o : scene_->objects()) {
      if (!o->activeSelf()) o->SetActive(true);
    }
    if (c.removeGround) Find(*scene_, "Ground")->SetActive(false);
    engine().Frame();
    EXPECT_EQ(cpu->PrevLane(), c.lane);
    EXPECT_FLOAT_EQ(cpu->TargetOffset(), (static_cast<float>(c.lane) - 5) * 0.5f);
    if (c.scoredLane >= 0) {
      EXPECT_EQ(cpu->LaneScore(c.scoredLane), c.score);
    }
  }
}

struct EaseCase {
  float dt;
  float expectedX;  // after one running frame, from x = 0 towards -1.5
};

TEST_F(CpuLanes, EasesTowardsItsLaneAndJumpsAtLowFrameRates) {
  const EaseCase cases[] = {
      {1.0f / 64.0f, -1.5f * 10.0f / 64.0f},
      {0.1f, -1.5f},
      {0.25f, -1.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.dt);
    Restart();
    CPUPlayer* cpu = LoadRunner<CPUPlayer>(CourseScene({}, /*body=*/true));
    ASSERT_NE(cpu, nullptr);
    StartRace();
    engine().Frame(c.dt);
    EXPECT_NEAR(cpu->transform().position().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(cpu->transform().position().z, 7.5f * c.dt, 1e-4f) << "no player's buff";
  }
}

TEST_F(CpuLanes, SettlesOnTheEmptyCourseAndStaysThere) {
  CPUPlayer* cpu = LoadRunner<CPUPlayer>(CourseScene({}, /*body=*/true));
  ASSERT_NE(cpu, nullptr);
  StartRace();
  engine().RunFrames(128);
  EXPECT_EQ(cpu->PrevLane(), 2);
  EXPECT_NEAR(cpu->transform().position().x, -1.5f, 1e-3f);
  EXPECT_NEAR(cpu->transform().position().y, 0, 0.01f);
}

}  // namespace
}  // namespace swell
