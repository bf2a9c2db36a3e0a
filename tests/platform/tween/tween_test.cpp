/*
 * Checks single tweens on transforms and on plain values through getters and setters: their
 * curves, loops, delays, rotation modes, clocks, callbacks, and the ways they can end. Each test
 * builds a tween with chained settings, advances the engine with Run and reads the target.
 * Settings are chained before the first Run, since the tween takes its first step in the next
 * frame. A handle stays usable after its tween has ended and then reports it as inactive. End
 * values are mostly compared exactly, because a finished tween must land on its end value and not
 * merely near it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/transform.h"
#include "tween_fixture.h"

namespace swell {
namespace {

using testing::SameRotation;

class Tween : public testing::TweenTest {};

TEST_F(Tween, MovesAlongTheEaseAndEndsExactlyOnTheEndValue) {
  Transform& t = MakeTransform({1, 2, 3});
  int completions = 0;
  double completedAt = -1;
  TweenHandle h = Tweens::MoveZ(t, 7, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
    completedAt = Now();
  });
  Run(0.25);
  // A quarter of the way from 3 to 7 is 4.
  EXPECT_FLOAT_EQ(t.position().z, 4);
  EXPECT_EQ(t.position().x, 1);
  EXPECT_EQ(t.position().y, 2);
  Run(0.75);
  EXPECT_EQ(t.position().z, 7);
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(completedAt, 1.0);
  EXPECT_FALSE(h.IsActive());
  // Runs on past the end to show that a finished tween does not complete a second time.
  Run(0.5);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tween, TweensWithoutAnEaseUseTheDefaultOne) {
  Transform& t = MakeTransform();
  Tweens::Move(t, {4, 0, 0}, 1);
  Run(0.5);
  // This line follows whatever the default ease is; the next one pins the number, so changing the
  // default fails there.
  EXPECT_FLOAT_EQ(t.position().x, 4 * EaseValue(kDefaultEase, 0.5f));
  EXPECT_FLOAT_EQ(t.position().x, 3.0f);  // OutQuad: 0.75 of the way at half time
}

struct LoopCase {
  LoopType type;
  float atQuarterOfCycle[3];  // x at 0.25, 1.25 and 2.25 s (0 -> 1 per 1 s cycle, InQuad)
  // x after all three cycles. A yoyo with an odd count ends at the far side, while Incremental has
  // added the distance of 1 three times.
  float end;
};

TEST_F(Tween, LoopTypesRepeatTheirCyclesAndFireStepsThenCompletion) {
  const LoopCase cases[] = {
      {LoopType::Restart, {0.0625f, 0.0625f, 0.0625f}, 1},
      {LoopType::Yoyo, {0.0625f, 0.5625f, 0.0625f}, 1},
      {LoopType::Incremental, {0.0625f, 1.0625f, 2.0625f}, 3},
  };
  for (const LoopCase& c : cases) {
    Transform& t = MakeTransform();
    std::vector<std::string> calls;
    Tweens::MoveX(t, 1, 1)
        .SetEase(Ease::InQuad)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // A yoyo's return runs the eased curve backwards in time.
    for (int cycle = 0; cycle < 3; ++cycle) {
      Run(0.25);
      EXPECT_FLOAT_EQ(t.position().x, c.atQuarterOfCycle[cycle])
          << "loop type " << static_cast<int>(c.type) << ", cycle " << cycle;
      // Finishes the cycle, so the next pass again starts on a cycle boundary.
      Run(0.75);
    }
    EXPECT_EQ(t.position().x, c.end);
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "step", "complete"}));
  }
}

TEST_F(Tween, YoyoWithAnEvenCountEndsWhereItStarted) {
  Transform& t = MakeTransform({2, 0, 0});
  // The second cycle runs back from 5, so the value at completion is the start value 2 and not the
  // end value given here.
  Tweens::MoveX(t, 5, 0.5f).SetLoops(2, LoopType::Yoyo);
  Run(1);
  EXPECT_EQ(t.position().x, 2);
}

TEST_F(Tween, LeftoverTimeCarriesIntoTheNextCycle) {
  // 0.1 s cycles are not a whole number of 1/64 s frames: without carrying the
  // overshoot every cycle would last 7 frames and only 9 would end within 1 s.
  Transform& t = MakeTransform();
  int steps = 0;
  Tweens::MoveX(t, 1, 0.1f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // As a float, 0.1 is slightly more than a tenth, so ten cycles last a hair over 1 s; the extra
  // frame lets the tenth one end.
  Run(1.0 + 1.0 / 64);
  EXPECT_EQ(steps, 10);
  Run(9);
  EXPECT_EQ(steps, 100);
}

TEST_F(Tween, EndlessLoopsNeverComplete) {
  Transform& t = MakeTransform();
  bool completed = false;
  TweenHandle h = Tweens::ScaleX(t, 2, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  // Goes through 80 cycles of 0.25 s, which must not add up to a completion.
  Run(20);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(completed);
  h.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(h.IsActive());
}

TEST_F(Tween, AStartDelayWaitsThenTakesTheStartValueWhenItStarts) {
  Transform& t = MakeTransform();
  Tweens::MoveY(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  // The start value is read when the delay ends at 0.5 s, not when the tween is made, so this move
  // counts.
  t.SetPosition({0, 2, 0});  // moved by something else during the delay
  Run(0.25);
  EXPECT_EQ(t.position().y, 2);
  Run(0.5);
  EXPECT_FLOAT_EQ(t.position().y, 6);  // half-way from 2, not from 0
  Run(0.5);
  EXPECT_EQ(t.position().y, 10);
}

TEST_F(Tween, RelativeEndValuesAreOffsetsFromTheStart) {
  Transform& t = MakeTransform({0, 0, 10});
  // The end value is 10 - 4 = 6. For the scale below, the single number 1 is added on each axis,
  // turning (1, 2, 3) into (2, 3, 4).
  Tweens::MoveZ(t, -4, 0.5f).SetRelative();
  Transform& s = MakeTransform();
  s.SetLocalScale({1, 2, 3});
  Tweens::Scale(s, 1, 0.5f).SetRelative();
  Run(0.5);
  EXPECT_EQ(t.position().z, 6);
  EXPECT_EQ(s.localScale(), Vec3(2, 3, 4));
}

TEST_F(Tween, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  Transform& coin = MakeTransform({1, 0, 2});
  Tweens::MoveY(coin, 5, 0.5f).SetEase(Ease::InQuart);
  Tweens::ScaleX(coin, 0.000001f, 0.5f);
  Tweens::ScaleZ(coin, 0.000001f, 0.5f);
  Run(0.25);
  // Changes x and z in the middle of the Y tween but passes the current y through. Each
  // single-axis tween must write just its own axis, or these values would be overwritten by the
  // second half of the run.
  coin.SetPosition({3, coin.position().y, 4});
  Run(0.25);
  EXPECT_EQ(coin.position(), Vec3(3, 5, 4));
  EXPECT_EQ(coin.localScale(), Vec3(0.000001f, 1, 0.000001f));
}

TEST_F(Tween, LocalTweensWorkInTheParentsSpace) {
  Transform& parent = MakeTransform({0, 10, 0});
  Transform& model = MakeTransform();
  // With false the model keeps its local position of zero rather than its world position, so its
  // local tween starts from 0.
  model.SetParent(&parent, false);
  Tweens::LocalMoveY(model, 0.375f, 0.5f);
  Tweens::LocalMove(parent, {1, 10, 0}, 0.5f);
  Run(0.5);
  EXPECT_EQ(model.localPosition(), Vec3(0, 0.375f, 0));
  // Both tweens run at once: the parent has moved to (1, 10, 0), and the model's local height of
  // 0.375 comes on top of it.
  EXPECT_EQ(model.position(), Vec3(1, 10.375f, 0));
}

TEST_F(Tween, FastRotationTakesTheShortWayRound) {
  Transform& t = MakeTransform();
  t.SetEulerAngles({0, 350, 0});
  Tweens::Rotate(t, {0, 30, 0}, 1).SetEase(Ease::Linear);  // +40 through 0, not -320
  // A quarter of +40 degrees takes 350 to 360, the same turn as 0; the long way would have reached
  // 270.
  Run(0.25);
  EXPECT_TRUE(SameRotation(t.rotation(), EulerToQuat({0, 0, 0})));
  Run(0.75);
  EXPECT_TRUE(SameRotation(t.rotation(), EulerToQuat({0, 30, 0})));

  Transform& hurdle = MakeTransform();
  // OutBounce falls back several times before it ends, so this checks that the rotation still
  // settles on the full 89 degrees.
  Tweens::Rotate(hurdle, {89, 0, 0}, 0.5f).SetEase(Ease::OutBounce);
  Run(0.5);
  EXPECT_TRUE(SameRotation(hurdle.rotation(), EulerToQuat({89, 0, 0})));
}

TEST_F(Tween, LongWayRotationCarriesOnBeyond360) {
  Transform& spin = MakeTransform();
  // FastBeyond360 keeps the 360 as a real full turn, and Incremental starts each cycle from the
  // angle reached, so the spin runs on evenly at 360 degrees per second.
  Tweens::Rotate(spin, {0, 360, 0}, 1, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Run(0.25);
  EXPECT_TRUE(SameRotation(spin.rotation(), EulerToQuat({0, 90, 0})));
  Run(0.5);
  EXPECT_TRUE(SameRotation(spin.rotation(), EulerToQuat({0, 270, 0})));
  // The time is now 2.25 s, which makes 810 degrees: two whole turns and 90 more. SameRotation
  // compares orientations, so whole turns drop out.
  Run(1.5);  // into the third turn
  EXPECT_TRUE(SameRotation(spin.rotation(), EulerToQuat({0, 90, 0})));
  // A short-way tween to the same angles would not move at all.
  Transform& still = MakeTransform();
  Tweens::Rotate(still, {0, 360, 0}, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_TRUE(SameRotation(still.rotation(), kQuatIdentity));
}

TEST_F(Tween, RelativeRotationTurnsByTheGivenAnglesFromWhereItIs) {
  Transform& gimmick = MakeTransform();
  gimmick.SetEulerAngles({0, 90, 0});
  // Turns 180 degrees per second about z on top of the yaw of 90.
  Tweens::Rotate(gimmick, {0, 0, 360}, 2, RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .SetDelay(0.5f);
  Run(0.5);
  EXPECT_TRUE(SameRotation(gimmick.rotation(), EulerToQuat({0, 90, 0})));
  Run(1);
  EXPECT_TRUE(SameRotation(gimmick.rotation(), EulerToQuat({0, 90, 180})));
  // After 3 s of turning the angle is 540, which is 1.5 cycles. The delay is spent once, before
  // the first cycle; waiting again before the second would leave it at 450.
  Run(2);
  EXPECT_TRUE(SameRotation(gimmick.rotation(), EulerToQuat({0, 90, 540})));
}

TEST_F(Tween, GameTimeTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  struct Case {
    float timeScale;
    float scaledXAfterHalfASecond;
  };
  // Half a real second at scale 3 is 1.5 s of game time, past the end of the 1 s tween, so x stays
  // at 1. At scale 0.5 it is 0.25 s, and at 0 the tween stands still.
  for (const Case c : {Case{0, 0}, Case{3, 1}, Case{0.5f, 0.25f}}) {
    Time::SetTimeScale(c.timeScale);
    Transform& scaled = MakeTransform();
    Transform& unscaled = MakeTransform();
    Tweens::MoveX(scaled, 1, 1).SetEase(Ease::Linear);
    Tweens::MoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Run(0.5);
    EXPECT_FLOAT_EQ(scaled.position().x, c.scaledXAfterHalfASecond) << "time scale " << c.timeScale;
    EXPECT_FLOAT_EQ(unscaled.position().x, 0.5f) << "time scale " << c.timeScale;
  }
  // The scale is set through a static call and not on this test's objects, so it is put back to 1.
  Time::SetTimeScale(1);
}

TEST_F(Tween, CompleteJumpsToTheEndAndFiresTheCallbacksOnce) {
  Transform& t = MakeTransform({0, 0, 10});
  std::vector<std::string> calls;
  TweenHandle h = Tweens::MoveZ(t, 4, 1)
                      .SetRelative()
                      .SetDelay(2)
                      .SetLoops(3, LoopType::Incremental)
                      .OnUpdate([&] { calls.push_back("update"); })
                      .OnStepComplete([&] { calls.push_back("step"); })
                      .OnComplete([&] { calls.push_back("complete"); });
  Run(0.5);  // still in its delay
  // Completing skips the rest of the delay and all three cycles. Each callback still fires once,
  // so there is one step for the jump, not one per skipped cycle.
  h.Complete();
  EXPECT_EQ(t.position().z, 22);  // 10 + 3 x 4
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "step", "complete"}));
  EXPECT_FALSE(h.IsActive());
  Run(5);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(t.position().z, 22);
}

TEST_F(Tween, KillEndsWithoutCallbacksUnlessAskedToComplete) {
  Transform& t = MakeTransform();
  int completions = 0;
  TweenHandle a = Tweens::MoveX(t, 1, 1).OnComplete([&] { ++completions; });
  TweenHandle b = Tweens::MoveY(t, 1, 1).OnComplete([&] { ++completions; });
  Run(0.5);
  // Kept for comparison, because a plain Kill must leave the target where it was at that moment.
  const float xWhenKilled = t.position().x;
  a.Kill();
  // With true the tween first jumps to its end value and fires its completion, which is the single
  // one counted below.
  b.Kill(true);
  Run(1);
  EXPECT_EQ(t.position().x, xWhenKilled);
  EXPECT_EQ(t.position().y, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tween, PausedTweensHoldTheirPlaceUntilPlayed) {
  Transform& t = MakeTransform();
  TweenHandle h = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear);
  Run(0.25);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  Run(3);
  EXPECT_FLOAT_EQ(t.position().x, 0.25f);
  h.Play();
  EXPECT_TRUE(h.IsPlaying());
  // The 3 s spent paused do not count: 0.25 s before and 0.5 s after the pause make 0.75 of the
  // way.
  Run(0.5);
  EXPECT_FLOAT_EQ(t.position().x, 0.75f);
  Run(0.25);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, CompleteAllFinishesEveryTweenOnOneTransformAtOnce) {
  Transform& head = MakeTransform();
  Transform& chest = MakeTransform();
  int headCompletions = 0;
  Tweens::Scale(head, 1.75f, 0.5f).OnComplete([&] { ++headCompletions; });
  Tweens::MoveY(head, 3, 0.5f).SetDelay(1).OnComplete([&] { ++headCompletions; });
  Tweens::Scale(chest, 2, 0.5f);
  Run(0.125);
  // Returns how many tweens it acted on, here 2: the move counts and reaches its end although it
  // is still in its 1 s delay. The chest is another transform and keeps growing at its own pace.
  EXPECT_EQ(Tweens::CompleteAll(head), 2);
  EXPECT_EQ(head.localScale(), Vec3(1.75f));
  EXPECT_EQ(head.position().y, 3);
  EXPECT_EQ(headCompletions, 2);
  EXPECT_LT(chest.localScale().x, 2);
  // The next growth starts from the completed size.
  Tweens::Scale(head, 2.5f, 0.5f).SetEase(Ease::Linear);
  Run(0.25);
  // Half-way from the completed 1.75 to 2.5 is 2.125.
  EXPECT_FLOAT_EQ(head.localScale().x, 2.125f);
  EXPECT_EQ(Tweens::KillAll(chest), 1);
  // KillAll has already ended the chest's tween, so there is nothing left to count.
  EXPECT_EQ(Tweens::CompleteAll(chest), 0);
  // An endless spin has no end: CompleteAll leaves it, KillAll ends it.
  TweenHandle spin = Tweens::Rotate(chest, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetLoops(-1);
  // The count of 1 includes the endless spin even though it goes on running, so the result is not
  // the number of tweens that ended.
  EXPECT_EQ(Tweens::CompleteAll(chest), 1);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(Tweens::KillAll(chest, true), 1);
  EXPECT_FALSE(spin.IsActive());
}

TEST_F(Tween, ADestroyedTargetEndsItsTweenSilently) {
  Transform& t = MakeTransform();
  bool called = false;
  TweenHandle h =
      Tweens::MoveX(t, 1, 1).OnUpdate([&] { called = true; }).OnComplete([&] { called = true; });
  // Destroyed before the first frame, so a single update or completion would already show in
  // called. The reference t must not be used from here on.
  Destroy(&t.gameObject());
  Run(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(Tween, LinkedTweensEndWithTheirObjectButNotWhenItIsDeactivated) {
  Transform& moved = MakeTransform();
  GameObject& owner = Make("Owner");
  GameObject& paused = Make("Paused");
  Transform& own = MakeTransform();  // linked to the object it moves, as spins are
  // Here the link and the target are different objects, so destroying the owner has to end a tween
  // whose target is still alive.
  TweenHandle onDestroyed = Tweens::MoveX(moved, 1, 1).SetLink(owner);
  TweenHandle onDeactivated = Tweens::MoveY(moved, 1, 1).SetLink(paused);
  TweenHandle onOwnDestroyed = Tweens::MoveX(own, 1, 1).SetLink(own.gameObject());
  Run(0.25);
  Destroy(&owner);
  Destroy(&own.gameObject());
  paused.SetActive(false);
  Run(1);
  EXPECT_FALSE(onDestroyed.IsActive());
  EXPECT_FALSE(onOwnDestroyed.IsActive());
  // Its tween stopped when the owner went at 0.25 s, which left x short of 1; the tween linked to
  // the deactivated object ran on and took y to 1.
  EXPECT_LT(moved.position().x, 1);
  EXPECT_EQ(moved.position().y, 1);
  EXPECT_FALSE(onDeactivated.IsActive());  // it ran to its end
}

TEST_F(Tween, GetterSetterTweensWriteOnEveryUpdateAndEndOnTheExactValue) {
  float v = 0;
  std::vector<float> shown;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 100, 1)
      .SetEase(Ease::OutQuart)
      .OnUpdate([&] { shown.push_back(v); });
  EXPECT_TRUE(shown.empty());  // nothing is written until the first update
  Run(1);
  // One second is 64 frames, and the callback runs once in each, the finishing frame included.
  ASSERT_EQ(shown.size(), 64u);
  // A linear tween would show 1.5625 after the first frame; OutQuart is already at about 6.1.
  EXPECT_GT(shown[0], 100 * 1.0f / 64);  // fast at first
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_LT(shown[62], 100);
  EXPECT_EQ(shown.back(), 100);
}

TEST_F(Tween, AccessorHooksTweenTheirValueAndEndWithTheirTarget) {
  GameObject& camera = Make("Camera");
  float fov = 60;
  Vec2 anchored{10, 20};
  // The object passed first has no value of its own here: the tween reads and writes through the
  // two lambdas, and the object decides how long it may live.
  Tweens::FieldOfView(
      camera, [&] { return fov; }, [&](float f) { fov = f; }, 40, 0.5f);
  TweenHandle x = Tweens::AnchorPosX(
      camera, [&] { return anchored; }, [&](Vec2 p) { anchored = p; }, -850, 1);
  Run(0.5);
  EXPECT_EQ(fov, 40);
  // The setter replaces the whole Vec2, so y still being 5 at the end shows that no write with an
  // older y came after the camera was destroyed.
  anchored.y = 5;
  Destroy(&camera);
  Run(0.5);
  EXPECT_FALSE(x.IsActive());
  EXPECT_EQ(anchored.y, 5);
  EXPECT_GT(anchored.x, -850);
}

TEST_F(Tween, CallbacksMayStartKillAndCompleteTweensWhileTheyRun) {
  // A count-down chain: each tween starts the next from its completion.
  Transform& label = MakeTransform();
  std::vector<double> shownAt;
  // The function reaches itself by reference, so it must outlive its tweens, while c is copied
  // into each completion because the parameter does not last. show(3) leads to four entries, for
  // 3, 2, 1 and 0.
  std::function<void(int)> show = [&](int c) {
    shownAt.push_back(Now());
    label.SetLocalScale(Vec3(2));
    Tweens::Scale(label, 1, 0.5f).OnComplete([&, c] {
      if (c > 0) show(c - 1);
    });
  };
  show(3);
  TweenHandle victim;
  Transform& other = MakeTransform();
  Tweens::DelayedCall(0.25f, [&] {
    // victim is captured by reference and assigned further down, before the run starts, so by 0.25
    // s the handle refers to the running tween.
    victim.Kill();
    // Completing the label's tween calls show again, which starts a new tween on the same
    // transform while CompleteAll is still at work. That new tween must be left alone, or the next
    // entry would also read 0.25 s.
    Tweens::CompleteAll(label);
  });
  victim = Tweens::MoveX(other, 1, 1);
  Run(3);
  EXPECT_FALSE(victim.IsActive());
  ASSERT_EQ(shownAt.size(), 4u);
  // The completion at 0.25 s moved the chain on early; the rest follow at 0.5 s steps.
  EXPECT_DOUBLE_EQ(shownAt[1], 0.25);
  EXPECT_DOUBLE_EQ(shownAt[2], 0.75);
  EXPECT_DOUBLE_EQ(shownAt[3], 1.25);
}

TEST_F(Tween, HandlesOfEndedTweensStayInertWhenTheirSlotIsReused) {
  Transform& t = MakeTransform();
  TweenHandle old = Tweens::MoveX(t, 1, 0.25f);
  Run(0.5);
  ASSERT_FALSE(old.IsActive());
  TweenHandle fresh = Tweens::MoveY(t, 1, 1);
  // Confirms that the new tween really took over the old slot; without that, the calls below would
  // prove nothing about stale handles.
  EXPECT_EQ(fresh.id().slot, old.id().slot);
  old.Kill();
  old.Complete();
  EXPECT_TRUE(fresh.IsActive());
  // No frame has run since the new tween was made, so y could have changed here just by the old
  // handle completing it.
  EXPECT_EQ(t.position().y, 0);
}

}  // namespace
}  // namespace swell
