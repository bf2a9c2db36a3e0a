/*
 * Checks callbacks that run after a delay, through both Tweens::DelayedCall and Timers::Wait,
 * against the engine's frame order, the time scale and the life of a linked object. The Scheduler
 * component starts a call from inside a frame and shares the g_calls log with the tests, so the
 * order of Update, the tween pass and LateUpdate can be read back as a list. Calls made in a test
 * body start between frames instead. Expected times rest on frames of 1/64 s, so delays such as
 * 0.25 and 0.5 s end exactly on a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registration.h"
#include "platform/tween/timers.h"
#include "tween_fixture.h"

namespace swell {
namespace {

std::vector<std::string> g_calls;

// Schedules a delayed call from its first Update and notes when it got control back.
class Scheduler : public Behaviour {
 public:
  float delay = 0;
  double calledAt = -1;
  double firedAt = -1;
  void Update() override {
    // calledAt doubles as the guard: it is -1 until the first Update sets it, so later frames
    // schedule nothing more.
    if (calledAt >= 0) return;
    calledAt = Time::unscaledTime();
    // The last argument, true, puts the delay on the unscaled clock, the same one both timestamps
    // are read from.
    Tweens::DelayedCall(
        delay,
        [this] {
          firedAt = Time::unscaledTime();
          g_calls.push_back("fired");
        },
        true);
    g_calls.push_back("scheduled");
  }
  void LateUpdate() override { g_calls.push_back("late"); }
};

class DelayedCall : public testing::TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    TypeRegistry::Get().Add<Scheduler, Behaviour>("TweenTestScheduler");
    // The log is a global that outlives a test, so entries of an earlier one must be dropped here.
    g_calls.clear();
  }
};

TEST_F(DelayedCall, NeverFiresInsideTheCallThatScheduledIt) {
  bool fired = false;
  Tweens::DelayedCall(0, [&] { fired = true; });
  EXPECT_FALSE(fired);
  engine().Frame();
  EXPECT_TRUE(fired);

  // Scheduled from Update: fires in the same frame's tween pass, after Update returned.
  Make().AddComponent<Scheduler>();
  engine().Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"scheduled", "fired", "late"}));
}

TEST_F(DelayedCall, AScheduleMadeDuringAFrameCountsFromThatFrame) {
  Scheduler& s = *Make().AddComponent<Scheduler>();
  // Set after the component is added but before a frame runs, because the first Update reads it.
  s.delay = 0.5f;
  Run(2);
  ASSERT_GE(s.firedAt, 0);
  EXPECT_DOUBLE_EQ(s.firedAt - s.calledAt, 0.5);
}

TEST_F(DelayedCall, ACallScheduledByACallWaitsForTheNextUpdate) {
  std::vector<int64_t> frames;
  Tweens::DelayedCall(0, [&] {
    frames.push_back(Time::frameCount());
    Tweens::DelayedCall(0, [&] { frames.push_back(Time::frameCount()); });
  });
  engine().RunFrames(3);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(DelayedCall, UnscaledCallsIgnoreTheTimeScaleAndScaledOnesFollowIt) {
  for (const float scale : {0.0f, 3.0f}) {
    Time::SetTimeScale(scale);
    const double start = Now();
    double unscaledAt = -1, scaledAt = -1;
    Tweens::DelayedCall(
        1, [&] { unscaledAt = Now() - start; }, true);
    // At scale 3 one game second lasts 1/3 s, or 21.33 frames, so the call fires on frame 22, at
    // 0.34375 s.
    Tweens::DelayedCall(1, [&] { scaledAt = Now() - start; });
    Run(2);
    EXPECT_DOUBLE_EQ(unscaledAt, 1.0) << "time scale " << scale;
    if (scale == 0) {
      EXPECT_EQ(scaledAt, -1);
    } else {
      // One third of a second, at frame granularity.
      EXPECT_GE(scaledAt, 1.0 / 3);
      EXPECT_LT(scaledAt, 1.0 / 3 + 1.0 / 64);
    }
  }
  Time::SetTimeScale(1);
}

TEST_F(DelayedCall, ALinkedCallIsDroppedWhenItsObjectIsDestroyedButNotWhenDeactivated) {
  GameObject& destroyed = Make("Destroyed");
  GameObject& deactivated = Make("Deactivated");
  std::vector<std::string> fired;
  Tweens::DelayedCall(
      1, [&] { fired.push_back("destroyed"); }, true)
      .SetLink(destroyed);
  Tweens::DelayedCall(
      1, [&] { fired.push_back("deactivated"); }, true)
      .SetLink(deactivated);
  Tweens::DelayedCall(
      1, [&] { fired.push_back("free"); }, true);
  Run(0.5);
  Destroy(&destroyed);
  deactivated.SetActive(false);
  Run(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"deactivated", "free"}));
}

TEST_F(DelayedCall, RealTimeTimersRunOnTheUnscaledClock) {
  Time::SetTimeScale(0);
  std::vector<double> at;
  // The lambda calls itself through the reference to chain, so chain must outlive the timers; left
  // is captured by value because the parameter is gone when the timer fires.
  std::function<void(int)> chain = [&](int left) {
    at.push_back(Now());
    if (left > 0) Timers::Wait(250, [&, left] { chain(left - 1); });
  };
  Timers::Wait(250, [&] { chain(2); });
  bool immediate = false;
  Timers::Wait(0, [&] { immediate = true; });
  EXPECT_TRUE(immediate);
  // The zero wait has already run inside Wait itself, unlike a zero DelayedCall, so just the 250
  // ms timer is left.
  EXPECT_EQ(Timers::PendingCount(), 1);
  Run(1);
  EXPECT_EQ(at, (std::vector<double>{0.25, 0.5, 0.75}));
  EXPECT_EQ(Timers::PendingCount(), 0);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace swell
