// The real "Game" scene played headless through the touch input, as the app
// runs it: tap to play, the countdown, the race to the goal, the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/save/save_util.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/core/trace.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

class GameScene : public testing::RaceTest {
 protected:
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }

  // Loads "Game", taps "tap to play" after a few frames and plays until one
  // second after the result (or two minutes of unscaled time).
  void Play(float timeScale) {
    Trace::OpenMemory();
    Time::SetTimeScale(timeScale);
    scene_ = engine().scenes().LoadSceneNow("Game");
    ASSERT_NE(scene_, nullptr);
    state_ = GameStateManager::Instance();
    ASSERT_NE(state_, nullptr);
    clock_ = testing::PhaseClock{};
    clock_.Attach(*state_);
    endZ_ = 0;
    runner_ = FindObjectOfType<MyPlayer>();
    ASSERT_NE(runner_, nullptr);
    engine().Frame();
    const Goal* goal = FindObjectOfType<Goal>();
    ASSERT_NE(goal, nullptr) << "the level loader builds the course";
    goalZ_ = goal->transform().position().z;

    engine().RunFor(1.0);
    EXPECT_LT(clock_.ready, 0) << "nothing starts before the tap";
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    input().TouchDown(centre);
    engine().Frame();
    input().TouchUp(centre);
    tapAt_ = Time::unscaledTime();
    engine().Frame();
    RunUntil(
        [&] {
          if (clock_.end >= 0 && endZ_ == 0) endZ_ = runner_->transform().position().z;
          return clock_.completions + clock_.failures > 0;
        },
        120);
    engine().RunFor(1.0);
    lines_ = Trace::TakeLines();
  }

  std::vector<std::string> PhasesInTrace() const {
    std::vector<std::string> phases;
    for (const std::string& line : lines_) {
      const auto at = line.find("\"ev\":\"state.");
      if (at != std::string::npos)
        phases.push_back(line.substr(at + 12, line.find('"', at + 12) - at - 12));
    }
    return phases;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
  }

  MyPlayer* runner_ = nullptr;
  double tapAt_ = 0;
  float endZ_ = 0;
  float goalZ_ = 0;
  std::vector<std::string> lines_;
};

// Slow motion below 0.6 is left out: the runner then advances less than 0.06
// a frame and stalls at steps (see the disabled climbing test in
// runner_movement_test.cpp). The save is kept from one play to the next, so
// each win moves on to the next layout: the first two are played in turn, then
// the fourth, the next one won without steering (the third must be steered).
TEST_F(GameScene, PhasesFollowEachOtherWithTheirSpacingAtAnyTimeScale) {
  int layout = 0;
  for (const float scale : {1.0f, 0.6f, 2.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    Restart();
    if (layout == 2) {
      layout = 3;
      Store::Current().SetInt("Level", layout);
    }
    Play(scale);
    EXPECT_EQ(Count(R"("ev":"level.build","layout":)" + std::to_string(layout) + R"(,"stored":)" +
                    std::to_string(layout) + R"(,"count":12,"courses":3)"),
              1);
    ++layout;
    const double frame = kFrame;
    EXPECT_EQ(PhasesInTrace(), (std::vector<std::string>{"ready", "start", "end", "completed"}));
    EXPECT_GE(clock_.ready, tapAt_);
    EXPECT_LE(clock_.ready - tapAt_, 2 * frame) << "the tap fires ready";
    // The countdown runs in scaled time (four steps, each ending on a frame);
    // the result waits in unscaled time.
    EXPECT_NEAR(clock_.startScaled - clock_.readyScaled, 2.0, 5 * frame * scale);
    EXPECT_NEAR(clock_.start - clock_.ready, 2.0 / scale, 5 * frame);
    EXPECT_NEAR(clock_.completed - clock_.end, 1.0, 2 * frame);
    EXPECT_EQ(clock_.ends, 1);
    EXPECT_EQ(clock_.completions, 1);
    EXPECT_EQ(clock_.failures, 0);
    // From the start line at z 0 to the goal's trigger, which a runner meets once
    // its centre is 0.25 past the goal line; the contact comes within one
    // frame's advance past that.
    const float advance = 7.575f * static_cast<float>(frame * scale);
    EXPECT_GE(endZ_, goalZ_ + 0.25f - 0.01f);
    EXPECT_LE(endZ_, goalZ_ + 0.25f + advance + 0.01f);
    EXPECT_NEAR((clock_.end - clock_.start) * scale, endZ_ / 7.575, 2 * frame * scale);
    EXPECT_TRUE(state_->CompleteFlag());
    EXPECT_TRUE(state_->Resulted());
    EXPECT_FALSE(state_->IsPlaying());
    EXPECT_FLOAT_EQ(SaveUtil::LoadFloat("Score"), 1.0f) << "the bar is full at the goal";
    EXPECT_EQ(Count(R"("ev":"runner.goal","runner":"Player","cpu":false,"lose":false)"), 1);
    EXPECT_EQ(Count(R"("clip":"clap")"), 1);
  }
}

}  // namespace
}  // namespace swell
