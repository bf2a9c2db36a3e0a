// Every layout of the level list, with its coins, items, obstacles, water
// and gimmicks, raced headless by the autoplay bot against the computer
// runners: the bot wins, and every computer runner reaches its own goal on
// its feet (a layout where one falls off or sinks is a design fault). A
// player who steers off the edge falls into the sea under the course and
// loses, instead of falling for ever in a race without an end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bots/autoplay.h"
#include "flow/level/level_loader.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "race/race_fixture.h"
#include "race/runner/cpu_player.h"

namespace swell {
namespace {

class EveryLayout : public testing::RaceTest {
 protected:
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }
};

int CountLines(const std::vector<std::string>& lines, const std::string& what) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(what) != std::string::npos ? 1 : 0;
  return n;
}

TEST_F(EveryLayout, IsWonByTheBotAndFinishedByEveryComputerRunner) {
  Restart();
  Scene* scene = engine().scenes().LoadSceneNow("Game");
  ASSERT_NE(scene, nullptr);
  const int count = FindObjectOfType<LevelLoader>()->MaxLevelNumber();
  EXPECT_GE(count, 12);
  for (int layout = 0; layout < count; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    Restart();
    Trace::OpenMemory();
    ASSERT_NE(engine().scenes().LoadSceneNow("Game"), nullptr);
    FindObjectOfType<LevelLoader>()->SetDebugLevel(layout);
    AutoplayBot bot;
    InstallInput(engine()).SetBot([&bot](InputSystem& in) { bot.Drive(in); });
    // Knocked-down computer runners may still be on their way when the
    // player's result is in: the race runs on until they are through.
    RunUntil(
        [&] {
          if (!bot.Finished()) return false;
          const float goalZ = FindObjectOfType<Goal>()->transform().position().z;
          for (const CPUPlayer* cpu : FindObjectsOfType<CPUPlayer>()) {
            if (cpu->transform().position().z < goalZ + 2) return false;  // past its trigger
          }
          return true;
        },
        120);
    const std::vector<std::string> lines = Trace::TakeLines();
    EXPECT_EQ(bot.Summary().result, "completed");
    EXPECT_EQ(CountLines(lines, R"("ev":"level.build","layout":)" + std::to_string(layout)), 1);
    EXPECT_EQ(CountLines(lines, R"("cpu":false,"lose":false)"), 1);
    EXPECT_EQ(CountLines(lines, R"("cpu":true,"lose":true)"), 2);
    const float goalY = FindObjectOfType<Goal>()->transform().position().y;
    for (const CPUPlayer* cpu : FindObjectsOfType<CPUPlayer>()) {
      EXPECT_GT(cpu->transform().position().y, goalY - 2.2f) << cpu->gameObject().name();
    }
  }
}

TEST_F(EveryLayout, EndsInTheSeaForARunnerSteeredOffTheEdge) {
  Restart();
  ASSERT_NE(engine().scenes().LoadSceneNow("Game"), nullptr);
  const int count = FindObjectOfType<LevelLoader>()->MaxLevelNumber();
  for (int layout = 0; layout < count; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    Restart();
    Trace::OpenMemory();
    ASSERT_NE(engine().scenes().LoadSceneNow("Game"), nullptr);
    FindObjectOfType<LevelLoader>()->SetDebugLevel(layout);
    int frame = 0;
    // A tap to start, then, once running, a finger dragged on and on to the
    // left (a knocked-down runner does not steer, so one drag may be lost).
    InstallInput(engine()).SetBot([&frame](InputSystem& in) {
      const Vec2 centre(270, 480);
      if (frame == 2) in.TouchDown(centre);
      if (frame == 3) in.TouchUp(centre);
      if (frame == 300) in.TouchDown(centre);
      if (frame > 300) in.TouchMove(Vec2(270.0f - 40.0f * float(frame - 300), 480));
      ++frame;
    });
    RunUntil([] { return false; }, 15);
    const std::vector<std::string> lines = Trace::TakeLines();
    EXPECT_EQ(CountLines(lines, R"("ev":"runner.submerge","runner":"Player")"), 1);
    EXPECT_EQ(CountLines(lines, R"("ev":"state.failed")"), 1);
  }
}

}  // namespace
}  // namespace swell
