// The player models on a small course: flat ground and one block in the
// runner's way 20 units ahead. What each profile's finger does shows in the
// touches it pushes and, for the casual player, in its decisions on the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bots/profiles/casual.h"
#include "bots/race_record.h"
#include "platform/core/screen.h"
#include "platform/core/trace.h"
#include "platform/input/input_system.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

struct Touch {
  double time;
  TouchAction action;
  float x;
};

// Writes down every touch with the time it is pushed at.
class TouchLog : public InputObserver {
 public:
  void OnInputEvent(const InputEvent& event) override {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
      touches.push_back({Time::unscaledTime(), touch->action, touch->position.x});
    }
  }
  std::vector<Touch> touches;
};

// The runner on the layer "Player", as in the game, so that a bot's look
// ahead does not meet its own runner.
std::string BlockAheadScene() {
  std::string scene =
      testing::RunnerScene("MyPlayer", "[0, 0, 0]", "",
                           R"({"template": "templates/course/Block", "position": [0, 0, 20]})");
  const std::string runner = R"("name": "Runner", "id": "runner",)";
  scene.replace(scene.find(runner), runner.size(), runner + R"( "layer": "Player",)");
  return scene;
}

struct Case {
  const char* profile;
  bool steers;
  // Earliest and latest the finger first leaves its starting place, in
  // seconds after the start (steering profiles only).
  double firstMoveAfter, firstMoveBefore;
};

class PlayerModels : public testing::RaceTest, public ::testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }
};

TEST_P(PlayerModels, SteerAsTheirPlayersWould) {
  const Case c = GetParam();
  engine().SetScreenSize({540, 960});
  Trace::OpenMemory();
  MyPlayer* runner = LoadRunner<MyPlayer>(BlockAheadScene());
  ASSERT_NE(runner, nullptr);
  BotRace race(c.profile, 1, 7);
  TouchLog log;
  input().SetObserver(&log);
  InstallInput(engine()).SetBot([&race](InputSystem& in) { race.Drive(in); });
  engine().RunFrames(10);  // the tap on "tap to play"
  StartRace();
  const double start = Time::unscaledTime();
  RunUntil([&] { return runner->transform().position().z > 30; }, 8);
  input().SetObserver(nullptr);

  std::vector<Touch> afterStart;
  for (const Touch& t : log.touches) {
    if (t.time >= start - 1e-9) afterStart.push_back(t);
  }
  if (!c.steers) {
    EXPECT_TRUE(afterStart.empty()) << afterStart.size() << " touches after the start";
    EXPECT_FLOAT_EQ(runner->transform().position().x, 0);
    EXPECT_GE(runner->KnockDowns(), 1) << "the block on its line knocks it down";
    return;
  }
  ASSERT_FALSE(afterStart.empty());
  EXPECT_EQ(afterStart.front().action, TouchAction::Down);
  const float downX = afterStart.front().x;
  double firstMove = -1;
  for (const Touch& t : afterStart) {
    if (t.action == TouchAction::Move && std::fabs(t.x - downX) > 0.5f) {
      firstMove = t.time - start;
      break;
    }
  }
  EXPECT_GE(firstMove, c.firstMoveAfter);
  EXPECT_LE(firstMove, c.firstMoveBefore);
  EXPECT_EQ(runner->KnockDowns(), 0) << "it steers round the block";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PlayerModels,
                         ::testing::Values(Case{"hands-free", false, 0, 0},
                                           // Weaves from the first decision on.
                                           Case{"sharp", true, 0, 0.2},
                                           // Sees the block 8 units ahead (about 1.6 s in)
                                           // and its finger follows 0.3 to 0.5 s later.
                                           Case{"casual", true, 1.6, 2.3}),
                         [](const auto& info) {
                           std::string name = info.param.profile;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

// Each of the casual player's decisions is followed 0.3 to 0.5 s later, and
// the finger moves no sooner.
TEST_F(PlayerModels, CasualReactionDelayShowsInTheTrace) {
  engine().SetScreenSize({540, 960});
  Trace::OpenMemory();
  MyPlayer* runner = LoadRunner<MyPlayer>(BlockAheadScene());
  ASSERT_NE(runner, nullptr);
  BotRace race("casual", 1, 11);
  TouchLog log;
  input().SetObserver(&log);
  InstallInput(engine()).SetBot([&race](InputSystem& in) { race.Drive(in); });
  engine().RunFrames(10);
  StartRace();
  RunUntil([&] { return runner->transform().position().z > 30; }, 8);
  input().SetObserver(nullptr);
  double firstDecision = -1;
  int decisions = 0;
  for (const std::string& line : Trace::TakeLines()) {
    if (line.find("\"ev\":\"bot.decide\"") == std::string::npos) continue;
    ++decisions;
    const double ut = std::stod(line.substr(line.find("\"ut\":") + 5));
    const double delay = std::stod(line.substr(line.find("\"delay\":") + 8));
    EXPECT_GE(delay, CasualModel::MIN_REACTION_SECOND - 1e-6) << line;
    EXPECT_LE(delay, CasualModel::MAX_REACTION_SECOND + 1e-6) << line;
    if (firstDecision < 0) firstDecision = ut;
  }
  ASSERT_GT(decisions, 0);
  float downX = -1;
  for (const Touch& t : log.touches) {
    if (t.time < firstDecision) {
      if (t.action == TouchAction::Down) downX = t.x;
      continue;
    }
    if (t.action == TouchAction::Move && std::fabs(t.x - downX) > 0.5f) {
      EXPECT_GE(t.time - firstDecision, CasualModel::MIN_REACTION_SECOND - 2 * kFrame);
      break;
    }
  }
}

}  // namespace
}  // namespace swell
