// A run that draws nothing skips poses, particles, trails and the spin of
// spherical pickups. The race must not notice: the same layout, seed and bot
// give the same trace, every runner's position at every frame included, as
// in a run that draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bots/autoplay.h"
#include "flow/level/level_loader.h"
#include "game/position_trace.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "platform/tween/tween_system.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

class UndrawnRun : public testing::RaceTest {
 protected:
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }

  struct Race {
    std::vector<std::string> lines;
    size_t tweensAtStart = 0;
  };

  // The bot's race on `layout`, every runner's position traced each frame.
  Race Play(int layout, bool drawsFrames) {
    SetDrawsFrames(drawsFrames);
    Restart();
    ScopedStore freshSave;  // both races start from the same (empty) save
    engine().AddSystem(std::make_unique<PositionTracer>(1));
    Trace::OpenMemory();
    Race race;
    if (engine().scenes().LoadSceneNow("Game") == nullptr) {
      ADD_FAILURE() << "the Game scene does not load";
      return race;
    }
    FindObjectOfType<LevelLoader>()->SetDebugLevel(layout);
    AutoplayBot bot;
    InstallInput(engine()).SetBot([&bot](InputSystem& in) { bot.Drive(in); });
    engine().RunFor(0.5);
    race.tweensAtStart = engine().System<TweenSystem>()->ActiveCount();
    RunUntil([&] { return bot.Finished(); }, 120);
    EXPECT_EQ(bot.Summary().result, "completed");
    race.lines = Trace::TakeLines();
    return race;
  }
};

TEST_F(UndrawnRun, RacesExactlyLikeADrawnOne) {
  // The last layout has every kind of pickup, hazard and gimmick.
  const Race drawn = Play(11, true);
  const Race undrawn = Play(11, false);
  ASSERT_GT(drawn.lines.size(), 1000u);
  for (size_t i = 0; i < std::min(drawn.lines.size(), undrawn.lines.size()); ++i) {
    ASSERT_EQ(drawn.lines[i], undrawn.lines[i]) << "first difference at line " << i;
  }
  EXPECT_EQ(drawn.lines.size(), undrawn.lines.size());
  // The skipping did happen: the pickups' spins were never started.
  EXPECT_LT(undrawn.tweensAtStart, drawn.tweensAtStart);
}

}  // namespace
}  // namespace swell
