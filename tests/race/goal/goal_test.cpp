// The goal decides the race: the first runner through any goal wins, the
// player's arrival sets the level's result, and each goal serves one runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "race/goal/game_manager.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

// The player's runner on the left half of the lane, a second runner 4 units
// behind on the right half, and the goal across the lane at z 10.
constexpr const char* kGoalAndSecondRunner = R"(
    {"name": "Goal", "id": "goal", "position": [0, 0.5, 10], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 4, 1]}},
      {"type": "Goal", "fields": {"collider": {"ref": "goal"}, "crapClip": {"asset": "sounds/clap"}}}]},
    {"name": "Second", "id": "second", "position": [1.5, 0, -4], "components": [
      {"type": "Rigidbody"},
      {"type": "CapsuleCollider", "fields": {"center": [0, 1.8, 0], "radius": 0.6, "height": 3.6}},
      {"type": "Player", "fields": {"skins": {"asset": "skins/Catalogue"}, "rb": {"ref": "second"},
        "collider": {"ref": "second"}, "model": {"ref": "secondModel"}}}],
     "children": [{"name": "Model", "id": "secondModel"}]})";

class GoalRace : public testing::RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    Trace::OpenMemory();
  }
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }

  MyPlayer* Load() {
    MyPlayer* runner = LoadRunner<MyPlayer>(
        testing::RunnerScene("MyPlayer", "[-1.5, 0, 0]", "", kGoalAndSecondRunner));
    second_ = Find(*scene_, "Second")->GetComponent<Player>();
    GameManager::Instance()->MyPlayerGoalAction.Add([this] { ++goalActions_; });
    return runner;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& what) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string State(Player& runner) {
    return std::string(runner.GetAnimator()->CurrentStateName());
  }

  Player* second_ = nullptr;
  int goalActions_ = 0;
};

TEST_F(GoalRace, ThePlayerFirstCompletesTheLevelAndTheGoalServesNobodyElse) {
  MyPlayer* runner = Load();
  ASSERT_NE(runner, nullptr);
  StartRace();
  const double goalAt = RunUntil([&] { return clock_.ends > 0; }, 3.0);
  ASSERT_GT(goalAt, 0);
  const float zAtGoal = runner->transform().position().z;
  EXPECT_NEAR(zAtGoal, 10 - 0.5f - 0.6f, 0.15f) << "the capsule's front meets the goal's face";
  EXPECT_TRUE(state_->CompleteFlag());
  EXPECT_FALSE(state_->IsPlaying());
  EXPECT_TRUE(Goal::goaled);
  EXPECT_EQ(goalActions_, 1);
  EXPECT_FALSE(runner->isRun());
  EXPECT_EQ(State(*runner), "Idle");
  std::vector<std::string> lines = Trace::TakeLines();
  EXPECT_EQ(Count(lines, R"("clip":"clap")"), 1);
  EXPECT_EQ(Count(lines, R"("ev":"runner.goal","runner":"Runner","cpu":false,"lose":false)"), 1);

  const double completedAt = RunUntil([&] { return clock_.completions > 0; }, 1.5);
  EXPECT_NEAR(completedAt - goalAt, 1.0, 2 * kFrame);
  EXPECT_EQ(State(*runner), "Dance");
  EXPECT_NEAR(runner->transform().forward().z, -1, 1e-3f)
      << "it turns to face back down the course";
  EXPECT_NEAR(runner->transform().position().z - zAtGoal, 4, 0.05f) << "it glides 4 units on";

  // The second runner crosses the same goal later: its volume is off by then.
  RunUntil([&] { return second_->transform().position().z > 12; }, 3.0);
  EXPECT_TRUE(second_->isRun());
  EXPECT_EQ(goalActions_, 1);
  EXPECT_EQ(clock_.ends, 1);
  EXPECT_EQ(clock_.completions, 1);
  EXPECT_EQ(clock_.failures, 0);
  EXPECT_EQ(Count(Trace::TakeLines(), "clap"), 0);
}

TEST_F(GoalRace, ThePlayerLateFailsTheLevelWithoutApplause) {
  Goal::goaled = true;  // the previous level was won
  MyPlayer* runner = Load();
  ASSERT_NE(runner, nullptr);
  EXPECT_FALSE(Goal::goaled) << "every level starts with no winner";
  StartRace();
  Goal::goaled = true;  // a computer runner finished first on its own course
  const double goalAt = RunUntil([&] { return clock_.ends > 0; }, 3.0);
  ASSERT_GT(goalAt, 0);
  EXPECT_FALSE(state_->CompleteFlag());
  EXPECT_EQ(goalActions_, 1) << "the camera still turns to the goal view";
  EXPECT_EQ(State(*runner), "Down");
  std::vector<std::string> lines = Trace::TakeLines();
  EXPECT_EQ(Count(lines, "clap"), 0);
  EXPECT_EQ(Count(lines, R"("ev":"runner.goal","runner":"Runner","cpu":false,"lose":true)"), 1);

  const double failedAt = RunUntil([&] { return clock_.failures > 0; }, 1.5);
  EXPECT_NEAR(failedAt - goalAt, 1.0, 2 * kFrame);
  engine().RunFor(1.0);
  EXPECT_EQ(clock_.completions, 0);
  EXPECT_EQ(clock_.failures, 1);
  EXPECT_FALSE(state_->CompleteFlag());
}

TEST_F(GoalRace, AComputerRunnerFirstSpendsTheSharedGoalButDoesNotEndTheRace) {
  MyPlayer* runner = Load();
  ASSERT_NE(runner, nullptr);
  // The second runner starts ahead of the player's on its own half of the lane.
  second_->transform().SetPosition(Vec3(1.5f, 0, 4));
  engine().Frame();
  StartRace();
  RunUntil([&] { return !second_->isRun(); }, 2.0);
  EXPECT_TRUE(Goal::goaled);
  EXPECT_EQ(goalActions_, 0) << "only the player's arrival runs the goal callback";
  EXPECT_EQ(clock_.ends, 0) << "a computer runner's finish does not end the player's race";
  EXPECT_TRUE(state_->IsPlaying());
  // This goal is spent; the player's runner passes through and keeps running.
  engine().RunFor(1.0);
  EXPECT_GT(runner->transform().position().z, 11);
  EXPECT_TRUE(runner->isRun());
  EXPECT_EQ(clock_.ends, 0);
}

}  // namespace
}  // namespace swell
