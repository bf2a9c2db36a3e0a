// Obstacle hits: the knock-back, the time on the ground, standing up, the
// invincibility that follows, and a grown head taking the hit instead.
#include <gtest/gtest.h>

#include <string>

#include "race/race_fixture.h"

namespace swell {
namespace {

// Hits a running runner and follows it frame by frame through being thrown back, lying, standing
// up and running again. Without head stock a hit knocks the runner down, and invincibility begins
// only when it stands up; with stock, the hit costs one head, the run goes on and invincibility
// begins at once. Times are taken from the unscaled clock, with two frames of tolerance because
// states are sampled once a frame.
class RunnerKnockdown : public testing::RaceTest {
 protected:
  std::string State(Player& runner) {
    return runner.GetAnimator() ? std::string(runner.GetAnimator()->CurrentStateName()) : "";
  }
};

// Both results scale with force / chest: 8 units and 2 s at a ratio of 1. Two chest items and
// force 2 give 2 / 2.5 = 0.8, hence 6.4 units and 1.6 s.
struct KnockCase {
  const char* name;
  int chestItems;
  float force;
  float thrownBack;  // units along -z
  float lying;       // seconds from the hit to standing up
};

TEST_F(RunnerKnockdown, ABiggerChestIsThrownBackLessAndGetsUpSooner) {
  const KnockCase cases[] = {
      {"chest 1, force 1", 0, 1, 8, 2},
      {"chest 1.75, force 1", 1, 1, 8 / 1.75f, 2 / 1.75f},
      {"chest 1, force 0.5", 0, 0.5f, 4, 1},
      {"chest 2.5, force 2", 2, 2, 16 / 2.5f, 4 / 2.5f},
  };
  for (const KnockCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Player* runner = LoadRunner(testing::RunnerScene("Player", "[0, 0, 20]"));
    ASSERT_NE(runner, nullptr);
    for (int i = 0; i < c.chestItems; ++i) runner->FluctChest(0.75f);
    StartRace();
    engine().RunFor(0.5);
    const float z0 = runner->transform().position().z;
    const double hitAt = Time::unscaledTime();
    runner->Damage(c.force);
    EXPECT_FALSE(runner->isRun());
    engine().Frame();
    EXPECT_EQ(State(*runner), "Damage");

    double standUpAt = -1, runAgainAt = -1, vulnerableAt = -1;
    float thrown = 0;
    // Invincibility should end 1 s after standing up, so 2 s beyond the lying time leaves room to
    // see it.
    while (Time::unscaledTime() < hitAt + c.lying + 2) {
      engine().Frame();
      const double t = Time::unscaledTime();
      // The last value kept is the one at 0.5 s, so the whole throw must be over by then; the
      // small epsilon absorbs rounding in the clock.
      if (t <= hitAt + 0.5 + 1e-6) thrown = z0 - runner->transform().position().z;
      // Invincible time turning positive serves as the sign of standing up, since the knock-down
      // itself does not grant it.
      if (standUpAt < 0 && runner->InvincibleTime() > 0) {
        standUpAt = t;
        EXPECT_EQ(State(*runner), "StandUp");
        EXPECT_FALSE(runner->isRun());
      }
      if (runAgainAt < 0 && runner->isRun()) {
        runAgainAt = t;
        EXPECT_EQ(State(*runner), "Run");
        // The wider tolerance admits the first running step, about 7.5 / 64 = 0.12 units.
        EXPECT_NEAR(z0 - runner->transform().position().z, c.thrownBack, 0.2f)
            << "no forward step while down";
      }
      if (standUpAt > 0 && vulnerableAt < 0 && runner->InvincibleTime() <= 0) vulnerableAt = t;
      // A hit while standing up is ignored.
      if (standUpAt > 0 && runAgainAt < 0 && t > standUpAt + 0.25) runner->Damage(c.force);
    }
    EXPECT_NEAR(thrown, c.thrownBack, 0.01f);
    EXPECT_NEAR(standUpAt - hitAt, c.lying, 2 * kFrame);
    EXPECT_NEAR(runAgainAt - hitAt, c.lying + 0.5, 2 * kFrame);
    EXPECT_NEAR(vulnerableAt - hitAt, c.lying + 1.0, 2 * kFrame);
  }
}

TEST_F(RunnerKnockdown, AGrownHeadTakesTheHitAndTheNextOneWithinASecondIsIgnored) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  runner->FluctHead(0.75f);
  runner->FluctHead(0.75f);
  StartRace();
  engine().RunFor(0.5);
  const double firstHit = Time::unscaledTime();
  runner->Damage(1);
  EXPECT_TRUE(runner->isRun());
  EXPECT_EQ(runner->HeadStock(), 1);
  EXPECT_NEAR(runner->HeadScale(), 1.75f, 1e-5f);
  EXPECT_FLOAT_EQ(runner->InvincibleTime(), 1.0f);
  EXPECT_EQ(runner->sizeUpParticle->transform().parent(), runner->HeadT.Get());

  engine().RunFor(0.5);
  const float z = runner->transform().position().z;
  runner->Damage(1);
  EXPECT_TRUE(runner->isRun());
  EXPECT_EQ(runner->HeadStock(), 1) << "a hit while invincible does not use up the head";
  EXPECT_NEAR(runner->HeadScale(), 1.75f, 1e-5f);
  engine().Frame();
  EXPECT_GT(runner->transform().position().z, z);

  // Measured from the first hit: had the ignored hit at 0.5 s renewed the invincibility, it would
  // end near 1.5 s instead of 1.0 s.
  const double vulnerable = RunUntil([&] { return runner->InvincibleTime() <= 0; }, 1.0);
  EXPECT_NEAR(vulnerable - firstHit, 1.0, 2 * kFrame);
  runner->Damage(1);
  EXPECT_TRUE(runner->isRun());
  EXPECT_EQ(runner->HeadStock(), 0);
  EXPECT_NEAR(runner->HeadScale(), 1.0f, 1e-5f);
  // The second head's hit grants invincibility too, so it must run out before the final hit can
  // count.
  engine().RunFor(1.0);
  runner->Damage(1);
  EXPECT_FALSE(runner->isRun()) << "with no head stock left the hit knocks it down";
}

// At chest 1 and force 1 the runner lies for 2 s and stands up for 0.5 s. Scaled by 0.25, those
// 2.5 s would take 10 s, beyond the 4 s limit, and RunUntil would return -1.
TEST_F(RunnerKnockdown, KnockDownTimingsIgnoreTheTimeScale) {
  Player* runner = LoadRunner(testing::RunnerScene("Player", "[0, 0, 20]"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().RunFor(0.25);
  Time::SetTimeScale(0.25f);
  const double hitAt = Time::unscaledTime();
  runner->Damage(1);
  const double runAgain = RunUntil([&] { return runner->isRun(); }, 4.0);
  EXPECT_NEAR(runAgain - hitAt, 2.5, 2 * kFrame);
}

}  // namespace
}  // namespace swell
