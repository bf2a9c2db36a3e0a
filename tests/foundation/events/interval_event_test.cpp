/*
 * Runs interval components on unscaled time and compares when their "E" (each cycle) and "C"
 * (completion) lists fire. A cycle lasts twice the delay, and a schedule keeps its place while its
 * object is inactive. Tests call StartPlaying after loading to move time zero to the first frame,
 * so expected times are whole cycles without the extra 1/64 s.
 */
#include "foundation/events/interval_event.h"

#include <gtest/gtest.h>

#include "events_fixture.h"

namespace swell {
namespace {

using testing::Marks;
using Log = std::vector<std::string>;

class IntervalEvents : public testing::EventsTest {
 protected:
  GameObject& LoadInterval(int interval, float delay, bool playOnAwake = true) {
    return Load(R"({"type": "IntervalEvent", "fields": {"interval": )" + std::to_string(interval) +
                R"(, "delay": )" + std::to_string(delay) + R"(, "playOnAwake": )" +
                (playOnAwake ? "true" : "false") + R"(, "Event": )" + Marks("E") +
                R"(, "CompleteEvent": )" + Marks("C") + "}}");
  }
  // Start (and so Play) runs in the first frame: times below count from there.
  void StartPlaying() {
    engine().Frame();
    testing::g_markBase = Time::unscaledTime();
  }
};

TEST_F(IntervalEvents, EachCycleLastsTwiceTheDelay) {
  struct Case {
    int interval;
    Log expected;
  };
  // With a delay of 0.5 a cycle lasts 1 s. An interval of 0 runs once, like 1. Negative values
  // repeat without completing, so 5.5 s show five firings and no "C".
  const Case cases[] = {
      {3, {"E@1", "E@2", "E@3", "C@3"}},
      {0, {"E@1", "C@1"}},
      {1, {"E@1", "C@1"}},
      {-1, {"E@1", "E@2", "E@3", "E@4", "E@5"}},
      {-7, {"E@1", "E@2", "E@3", "E@4", "E@5"}},
  };
  for (const Case& c : cases) {
    LoadInterval(c.interval, 0.5f);
    StartPlaying();
    RunUntil(5.5);
    EXPECT_EQ(Take(), c.expected) << "interval " << c.interval;
    // Ends the schedules that never complete, so that they leave no marks in the next case.
    engine().scenes().UnloadSceneAsync("Test");
    engine().Frame();
  }
}

TEST_F(IntervalEvents, DisablingPausesTheScheduleAndEnablingResumesIt) {
  GameObject& e = LoadInterval(3, 0.5f);
  StartPlaying();
  RunUntil(1.5);
  e.SetActive(false);
  RunUntil(4);
  EXPECT_EQ(Take(), Log{"E@1"});
  e.SetActive(true);
  RunUntil(7);
  // The pause from 1.5 to 4 shifts the rest by 2.5 s: the firings due at 2 and 3 come at 4.5 and
  // 5.5.
  EXPECT_EQ(Take(), (Log{"E@4.5", "E@5.5", "C@5.5"}));
}

TEST_F(IntervalEvents, TheScheduleIgnoresTheTimeScaleAndEndsWithItsObject) {
  Time::SetTimeScale(0);
  GameObject& e = LoadInterval(-1, 0.25f);
  StartPlaying();
  RunUntil(1.25);
  EXPECT_EQ(Take(), (Log{"E@0.5", "E@1"}));
  Destroy(&e);
  RunUntil(3);
  EXPECT_EQ(Take(), Log{});
  Time::SetTimeScale(1);
}

TEST_F(IntervalEvents, PlayStartsAFreshScheduleAndTheOldOneRunsOn) {
  GameObject& e = LoadInterval(2, 0.5f, false);
  auto* interval = e.GetComponent<IntervalEvent>();
  StartPlaying();
  EXPECT_FALSE(interval->tween.IsActive());
  interval->Play();
  RunUntil(0.5);
  // Copied before the second Play, which points `tween` at the new schedule. The old one runs on
  // from 0 and fires at 1 and 2; the new one runs from 0.5 and fires at 1.5 and 2.5.
  const SequenceHandle first = interval->tween;
  interval->Play();
  EXPECT_NE(interval->tween.id().slot, first.id().slot);
  RunUntil(3);
  EXPECT_EQ(Take(), (Log{"E@1", "E@1.5", "E@2", "C@2", "E@2.5", "C@2.5"}));
}

}  // namespace
}  // namespace swell
