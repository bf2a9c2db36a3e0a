// Water: any runner that enters sinks with a splash; the splash sounds and the
// level ends only for the player's runner.
#include <gtest/gtest.h>

#include "race/course/course_fixture.h"

namespace swell {
namespace {

// A runner of each class runs off the ground into a stretch of water, and the outcome is checked
// twice: when it stops running, for the place, the splash and the sound, and 2.5 seconds later,
// for the hidden model and the failure count.
class WaterSink : public testing::CourseTest {};

struct SinkCase {
  const char* runnerClass;
  bool mine;
};

TEST_F(WaterSink, AnyRunnerSinksWithASplashAndOnlyThePlayersEndsTheRace) {
  const SinkCase cases[] = {{"MyPlayer", true}, {"Player", false}};
  // The ground leaves a gap from z 6 to 12, exactly where the water lies.
  const std::string ground =
      testing::GroundBetween("Before", -5, 6) + "," + testing::GroundBetween("After", 12, 40);
  for (const SinkCase& c : cases) {
    SCOPED_TRACE(c.runnerClass);
    Restart();
    Player* runner = LoadCourse(c.runnerClass, testing::WaterBetween(6, 12), "[0, 0, 0]", ground);
    ASSERT_NE(runner, nullptr);
    StartRace();
    ClearEvents();
    // Nothing else on this course stops a runner, so the end of its run marks the sinking.
    RunUntil([&] { return !runner->isRun(); }, 3.0);
    ASSERT_FALSE(runner->isRun());
    EXPECT_GT(runner->transform().position().z, 5) << "sinks where it meets the water";
    EXPECT_TRUE(Find(*scene_, "Splash")->GetComponent<ParticleSystem>()->isPlaying());
    const auto sounds = Events("audio.play");
    ASSERT_EQ(sounds.size(), c.mine ? 1u : 0u);
    if (c.mine) {
      EXPECT_TRUE(Has(sounds[0], "\"clip\":\"splash\""));
    }
    EXPECT_EQ(state_->IsPlaying(), !c.mine) << "the race goes on after a computer runner sinks";
    engine().RunFor(2.5);
    EXPECT_FALSE(runner->Model()->activeSelf());
    EXPECT_EQ(clock_.failures, c.mine ? 1 : 0);
  }
}

}  // namespace
}  // namespace swell
