// Sinking: the player's run ends at once, the level fails a second later,
// and the body drops, then is hidden and frozen.
#include <gtest/gtest.h>

#include "race/race_fixture.h"

namespace swell {
namespace {

class RunnerSubmerge : public testing::RaceTest {};

TEST_F(RunnerSubmerge, ThePlayersRunEndsAtOnceAndFailsOneSecondLater) {
  MyPlayer* runner = LoadRunner<MyPlayer>(testing::RunnerScene("MyPlayer"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().RunFor(0.5);
  // Taken just before the call, this is the zero point for both waits: the failure is due 1 s
  // after it, the hiding 2 s after it.
  const double sankAt = Time::unscaledTime();
  const float y0 = runner->transform().position().y;
  runner->Submerge();
  EXPECT_EQ(clock_.ends, 1) << "the end phase fires inside the call";
  EXPECT_FALSE(state_->IsPlaying());
  EXPECT_FALSE(runner->isRun());
  EXPECT_EQ(runner->GetAnimator()->CurrentStateName(), "Down");
  EXPECT_FALSE(runner->GetComponent<CapsuleCollider>()->enabled());

  const double failed = RunUntil([&] { return clock_.failures > 0; }, 1.5);
  EXPECT_NEAR(failed - sankAt, 1.0, 2 * kFrame);
  EXPECT_LT(runner->transform().position().y, y0 - 1) << "without its volume the body drops";
  // When the failure fires, the fall is still under way: the model stays visible and the rigidbody
  // non-kinematic until both change about a second later.
  EXPECT_TRUE(runner->Model()->activeSelf());
  EXPECT_FALSE(runner->GetComponent<Rigidbody>()->isKinematic());

  const double hidden = RunUntil([&] { return !runner->Model()->activeSelf(); }, 1.5);
  EXPECT_NEAR(hidden - sankAt, 2.0, 2 * kFrame);
  EXPECT_TRUE(runner->GetComponent<Rigidbody>()->isKinematic());
  // The height is read once the body is kinematic, so half a second of further frames must leave
  // it unchanged; the same wait would also expose a second failure.
  const float y = runner->transform().position().y;
  engine().RunFor(0.5);
  EXPECT_FLOAT_EQ(runner->transform().position().y, y) << "the sunk body is frozen";
  EXPECT_EQ(clock_.failures, 1);
  EXPECT_EQ(clock_.completions, 0);
  EXPECT_EQ(clock_.ends, 1);
}

TEST_F(RunnerSubmerge, AComputerStyleRunnerSinksWithoutTouchingTheLevel) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().RunFor(0.25);
  runner->Submerge();
  // 2.5 s runs past the 1 s and 2 s marks of the player's runner, so a late call to the level
  // would be counted.
  engine().RunFor(2.5);
  EXPECT_FALSE(runner->Model()->activeSelf());
  EXPECT_EQ(clock_.ends + clock_.failures + clock_.completions, 0);
  EXPECT_TRUE(state_->IsPlaying());
}

TEST_F(RunnerSubmerge, DestroyingTheRunnerDropsItsPendingResult) {
  MyPlayer* runner = LoadRunner<MyPlayer>(testing::RunnerScene("MyPlayer"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().Frame();
  runner->Submerge();
  // The destroy falls between the call and its result: the failure would be due after 1 s, well
  // inside the run below.
  Destroy(&runner->gameObject());
  engine().RunFor(2.5);
  EXPECT_EQ(clock_.failures, 0);
}

}  // namespace
}  // namespace swell
