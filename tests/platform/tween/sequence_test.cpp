/*
 * Checks sequences, which play tweens, waits and callbacks one after another as a single schedule.
 * A tween handed to Append is driven by its sequence from then on, and loops, delays, pause,
 * completion and links act on the schedule as a whole. The tests advance the engine by a known
 * time or number of 1/64 s frames, then read transforms and callback logs, so the expected numbers
 * follow from how much time has been carried from step to step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "tween_fixture.h"

namespace swell {
namespace {

class Sequence : public testing::TweenTest {};

// Delay and interval make a cycle of 1 s, so the steps end at 1, 2 and 3 s; a delay applied just
// once would give 1, 1.5 and 2 s. The last step is reported before the completion.
TEST_F(Sequence, TheStartDelayIsALeadingWaitOfEveryCycle) {
  std::vector<std::string> calls;
  Tweens::Sequence()
      .AppendInterval(0.5f)
      .SetLoops(3)
      .SetDelay(0.5f)
      .SetUpdate(true)
      .OnStepComplete([&] { calls.push_back("step@" + std::to_string(Now())); })
      .OnComplete([&] { calls.push_back("complete@" + std::to_string(Now())); });
  Run(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"step@1.000000", "step@2.000000", "step@3.000000",
                                             "complete@3.000000"}));
}

TEST_F(Sequence, StepsPlayInOrderAndLeftoverTimeCarriesIntoTheNextStep) {
  Transform& t = MakeTransform();
  std::vector<double> calledAt;
  Tweens::Sequence()
      .Append(Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { calledAt.push_back(Now()); })
      .Append(Tweens::MoveY(t, 1, 0.25f).SetEase(Ease::Linear));
  engine().RunFrames(6);  // 0.09375 s: still in the first step
  EXPECT_LT(t.position().x, 1);
  EXPECT_EQ(t.position().y, 0);
  engine().RunFrames(1);  // 0.109375 s: 0.009375 s into the second tween
  EXPECT_EQ(t.position().x, 1);
  // The first tween used 0.1 s of the 0.109375 s, so the rest, 0.009375 s, is 0.0375 of the second
  // tween's 0.25 s.
  EXPECT_NEAR(t.position().y, 0.009375f / 0.25f, 1e-5f);
  // A callback sees the time of the frame it runs in, 7/64 s, not the 0.1 s at which its turn came
  // within that frame.
  EXPECT_EQ(calledAt, (std::vector<double>{7.0 / 64}));
  Run(1);
  EXPECT_EQ(t.position(), Vec3(1, 1, 0));
  EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(Sequence, RestartLoopsRewindTheirTweensToTheirStartValues) {
  Transform& t = MakeTransform({2, 0, 0});
  int callbacks = 0;
  Tweens::Sequence()
      .Append(Tweens::MoveX(t, 3, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(2);
  Run(0.75);
  // At 0.75 s the second cycle is half done, so x is half-way from 2 to 3 again; without the
  // rewind it would have stayed at 3.
  EXPECT_FLOAT_EQ(t.position().x, 2.5f);
  EXPECT_EQ(callbacks, 1);
  Run(0.5);
  EXPECT_EQ(t.position().x, 3);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(Sequence, StepsTakeNoOrdersOfTheirOwn) {
  Transform& t = MakeTransform();
  TweenHandle step = Tweens::MoveX(t, 1, 0.5f);
  SequenceHandle seq = Tweens::Sequence().Append(step);
  // Once appended, the step ignores orders through its own handle: neither call moves x or ends
  // it. It stays active until the sequence finishes.
  step.Kill();
  step.Complete();
  EXPECT_EQ(t.position().x, 0);
  EXPECT_TRUE(step.IsActive());
  Run(0.5);
  EXPECT_EQ(t.position().x, 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(step.IsActive());
}

TEST_F(Sequence, CompleteRunsTheRestAtOnce) {
  Transform& t = MakeTransform();
  std::vector<std::string> calls;
  SequenceHandle seq =
      Tweens::Sequence()
          .AppendInterval(1)
          .AppendCallback([&] { calls.push_back("callback"); })
          .Append(Tweens::MoveZ(t, 4, 1).OnComplete([&] { calls.push_back("step done"); }))
          .SetLoops(2)
          .OnComplete([&] { calls.push_back("complete"); });
  Run(0.5);
  // Called during the wait of the first of two cycles. The remaining steps run in order, and each
  // callback is heard once although two loops were asked for.
  seq.Complete();
  EXPECT_EQ(t.position().z, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "step done", "complete"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequence, PausingHoldsTheScheduleAndALinkEndsIt) {
  GameObject& owner = Make("Owner");
  int steps = 0;
  SequenceHandle seq =
      Tweens::Sequence().AppendInterval(0.25f).SetLoops(-1).SetLink(owner).OnStepComplete(
          [&] { ++steps; });
  Run(0.5);
  EXPECT_EQ(steps, 2);
  // The pause falls on a cycle boundary, so after Play a full 0.25 s is needed for the third step.
  seq.Pause();
  Run(1);
  EXPECT_EQ(steps, 2);
  seq.Play();
  Run(0.25);
  EXPECT_EQ(steps, 3);
  Destroy(&owner);
  Run(1);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequence, AnEmptyEndlessScheduleRunsOneCyclePerUpdate) {
  int steps = 0;
  // An empty cycle takes no time, so carrying leftover time on would loop without end; one cycle
  // per update bounds it, giving 5 steps in 5 frames.
  Tweens::Sequence().SetLoops(-1).OnStepComplete([&] { ++steps; });
  engine().RunFrames(5);
  EXPECT_EQ(steps, 5);
}

}  // namespace
}  // namespace swell
