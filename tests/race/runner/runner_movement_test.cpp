// Forward speed, steering and ground following of the runners.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/screen.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

using testing::kTestStep;

class RunnerMovement : public testing::RaceTest {};

struct SpeedCase {
  const char* runnerClass;
  bool footItem;
  float unitsPerSecond;
};

TEST_F(RunnerMovement, ForwardSpeedFollowsTheFeetAndThePlayersBuff) {
  const SpeedCase cases[] = {
      {"Player", false, 7.5f},
      {"MyPlayer", false, 7.575f},
      {"Player", true, 8.625f},
      {"MyPlayer", true, 8.625f * 1.01f},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(std::string(c.runnerClass) + (c.footItem ? " with a foot item" : ""));
    Restart();
    Player* runner = LoadRunner(testing::RunnerScene(c.runnerClass));
    ASSERT_NE(runner, nullptr);
    if (c.footItem) {
      ASSERT_TRUE(runner->FluctFoot(0.75f));
    }
    engine().RunFrames(8);
    EXPECT_NEAR(runner->transform().position().z, 0, 1e-4f) << "a runner waits for the start";
    StartRace();
    engine().Frame();
    const float z0 = runner->transform().position().z;
    engine().RunFrames(64);
    EXPECT_NEAR(runner->transform().position().z - z0, c.unitsPerSecond, 0.005f);
    EXPECT_NEAR(runner->transform().position().y, 0, 0.01f);
  }
}

// One scripted input per frame; 'S' starts the race on that frame instead.
struct Step {
  char action;  // 'd' down, 'm' move, 'u' up, '-' nothing, 'S' start
  float x = 0, y = 400;
};

struct SteerCase {
  const char* name;
  std::vector<Step> script;
  float offsetFromStart;  // expected x minus initPosX after the script
  int screenWidth = 540;
};

TEST_F(RunnerMovement, SteeringIsAbsoluteFromTheTouchAnchorAndClamped) {
  const SteerCase cases[] = {
      {"drag of 100 px right", {{'S'}, {'d', 200}, {'m', 250}, {'m', 300}}, 1.0f},
      {"same drag on a wide screen", {{'S'}, {'d', 200}, {'m', 300}}, 1.0f, 1080},
      {"drag of 400 px right stops at the range", {{'S'}, {'d', 100}, {'m', 500}}, 2.5f},
      {"drag of 400 px left stops at the range", {{'S'}, {'d', 500}, {'m', 100}}, -2.5f},
      {"back inside the range after overshooting",
       {{'S'}, {'d', 100}, {'m', 600}, {'m', 150}},
       0.5f},
      {"vertical drag does nothing", {{'S'}, {'d', 200}, {'m', 200, 700}}, 0.0f},
      {"a still finger keeps x", {{'S'}, {'d', 200}, {'m', 270}, {'-'}, {'-'}, {'-'}}, 0.7f},
      {"a lifted finger keeps x", {{'S'}, {'d', 200}, {'m', 270}, {'u', 270}, {'-'}}, 0.7f},
      {"a new touch re-anchors where the runner is",
       {{'S'}, {'d', 200}, {'m', 300}, {'u', 300}, {'-'}, {'d', 50}, {'m', 100}},
       1.5f},
      {"a touch begun in the countdown anchors at the start line",
       {{'d', 200}, {'-'}, {'S'}, {'-'}, {'-'}, {'m', 250}},
       0.5f},
      {"moves before the start do not steer", {{'d', 200}, {'m', 400}, {'S'}, {'-'}}, 0.0f},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine().SetScreenSize({c.screenWidth, 960});
    // A course copy away from x 0, so the range is centred on the runner's own start.
    Player* runner = LoadRunner<MyPlayer>(testing::RunnerScene("MyPlayer", "[8, 0, 0]", R"(
      {"name": "Ground", "layer": "Terrain", "position": [0, -0.5, 100], "scale": [60, 1, 240],
       "components": [{"type": "BoxCollider"}]})"));
    ASSERT_NE(runner, nullptr);
    for (const Step& s : c.script) {
      switch (s.action) {
        case 'S':
          StartRace();
          break;
        case 'd':
          input().TouchDown(Vec2(s.x, s.y));
          break;
        case 'm':
          input().TouchMove(Vec2(s.x, s.y));
          break;
        case 'u':
          input().TouchUp(Vec2(s.x, s.y));
          break;
        default:
          break;
      }
      engine().Frame();
    }
    const float x = runner->transform().position().x;
    EXPECT_FLOAT_EQ(runner->InitPosX(), 8.0f);
    EXPECT_NEAR(x - 8.0f, c.offsetFromStart, 1e-4f);
    engine().RunFrames(8);
    EXPECT_NEAR(runner->transform().position().x, x, 1e-5f) << "x drifted without a drag";
    EXPECT_GT(runner->transform().position().z, 0.5f);
  }
}

// Flat to z 20 at y 0, a step up to y 0.5 until z 40, a slope down to y -1.5
// at z 60, flat to z 70, then nothing.
constexpr const char* kCourse = R"(
    {"name": "Flat", "layer": "Terrain", "position": [0, -0.5, 5], "scale": [10, 1, 30],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Step", "layer": "Terrain", "position": [0, 0, 30], "scale": [10, 1, 20],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Slope", "layer": "Terrain", "position": [0, -0.9975, 49.95], "rotation": [5.7106, 0, 0],
     "scale": [10, 1, 20.1], "components": [{"type": "BoxCollider"}]},
    {"name": "Low", "layer": "Terrain", "position": [0, -2, 65], "scale": [10, 1, 10],
     "components": [{"type": "BoxCollider"}]})";

TEST_F(RunnerMovement, FollowsTheGroundUpAStepDownASlopeAndOffAnEdge) {
  Player* runner = LoadRunner(testing::RunnerScene("Player", "[0, 0, 0]", kCourse));
  ASSERT_NE(runner, nullptr);
  StartRace();
  struct Sample {
    float z, y;
  };
  std::vector<Sample> path;
  for (int i = 0; i < 64 * 12 && runner->transform().position().z < 80; ++i) {
    engine().Frame();
    path.push_back({runner->transform().position().z, runner->transform().position().y});
  }
  ASSERT_GT(path.back().z, 75);
  const float perFrame = 7.5f * kTestStep;
  int climbs = 0;
  int dropsOffTheEdge = 0;
  float lostAtTheStep = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const Sample& a = path[i - 1];
    const Sample& b = path[i];
    SCOPED_TRACE("z " + std::to_string(b.z));
    // The capsule's front meets the face of the step (and rolls over the
    // edge) a little before the ground ray does; elsewhere the advance is exact.
    const bool atTheStep = a.z > 19.3f && a.z < 20.0f;
    const bool atTheEdge = a.z > 69.9f && a.z < 70.6f;
    if (atTheStep) {
      lostAtTheStep += perFrame - (b.z - a.z);
    } else if (!atTheEdge) {
      EXPECT_NEAR(b.z - a.z, perFrame, 0.002f);
    }
    if (b.z < 19.3f) {
      EXPECT_NEAR(b.y, 0, 0.01f);
    }
    if (a.y < 0.1f && b.y > 0.45f) ++climbs;
    if (b.z > 20.1f && b.z < 39.5f) {
      EXPECT_NEAR(b.y, 0.5f, 0.01f);
    }
    if (b.z > 40.5f && b.z < 59.5f) {
      EXPECT_NEAR(b.y, 0.5f - 0.1f * (b.z - 40), 0.03f);
    }
    if (b.z > 60.5f && b.z < 69.9f) {
      EXPECT_NEAR(b.y, -1.5f, 0.01f);
    }
    if (a.z > 70.6f) {
      // 0.1 from the ground rule, plus gravity's g * dt^2 (0.0024) within the physics step.
      EXPECT_NEAR(b.y - a.y, -0.1f, 0.003f) << "off the edge it drops 0.1 a frame";
      ++dropsOffTheEdge;
    }
  }
  EXPECT_LT(lostAtTheStep, 0.6f) << "the step holds the runner back by less than its radius";
  EXPECT_EQ(climbs, 1) << "the step is climbed within one frame";
  EXPECT_GT(dropsOffTheEdge, 20);
}

// With little advance a frame (144 Hz, or slow motion at 60 Hz) the front of
// the capsule touches the face of the step before the ground ray reaches its
// top: the positional move must win, or the runner never climbs it.
TEST_F(RunnerMovement, ClimbsTheStepAtAHighFrameRate) {
  Player* runner = LoadRunner(testing::RunnerScene("MyPlayer", "[0, 0, 0]", kCourse));
  ASSERT_NE(runner, nullptr);
  StartRace();
  for (int i = 0; i < 144 * 4; ++i) engine().Frame(1.0f / 144);
  EXPECT_NEAR(runner->transform().position().z, 4 * 7.575f, 0.6f);
  EXPECT_NEAR(runner->transform().position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace swell
