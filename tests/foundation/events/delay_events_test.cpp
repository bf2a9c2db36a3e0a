/*
 * Puts event components on one object, moves time on frame by frame and compares the marks they
 * leave, each a label with the seconds since the load. Play, Start and enabling schedule a firing
 * for later, while disabling and destroying fire inside the call. Take empties the log, so each
 * comparison covers only what happened since the one before.
 */
#include "foundation/events/delay_events.h"

#include <gtest/gtest.h>

#include "events_fixture.h"
#include "foundation/events/lifecycle_events.h"

namespace swell {
namespace {

using testing::Marks;
using Log = std::vector<std::string>;

class DelayEvents : public testing::EventsTest {};

TEST_F(DelayEvents, DelayEventWaitsForPlayUnlessItPlaysOnAwake) {
  GameObject& e =
      Load(R"({"type": "DelayEvent", "fields": {"delay": 0.5, "Event": )" + Marks("E") + "}}");
  RunUntil(5);
  EXPECT_EQ(Take(), Log{});
  e.GetComponent<DelayEvent>()->Play();
  // Play at 5 s only schedules; the firing is due at 5 + 0.5 = 5.5 s.
  EXPECT_EQ(Take(), Log{});
  RunUntil(6);
  EXPECT_EQ(Take(), Log{"E@5.5"});
}

TEST_F(DelayEvents, EvenADelayOfZeroFiresAtTheNextUpdateNotInsideTheCall) {
  Load(R"({"type": "DelayEvent", "fields": {"playOnAwake": true, "Event": )" + Marks("E") + "}}");
  EXPECT_EQ(Take(), Log{});  // Awake has run, the firing has not
  // A frame lasts 1/64 s, so the earliest possible firing is marked 0.015625.
  engine().Frame();
  EXPECT_EQ(Take(), Log{"E@0.015625"});
}

TEST_F(DelayEvents, DelaysRunInUnscaledTime) {
  Time::SetTimeScale(0);
  Load(R"({"type": "StartEvent", "fields": {"delay": 1, "Event": )" + Marks("S") + "}}");
  RunUntil(2);
  Time::SetTimeScale(1);
  // Start ran in the first frame, 1/64 s after the load.
  EXPECT_EQ(Take(), Log{"S@1.01562"});
}

TEST_F(DelayEvents, DestroyingTheObjectCancelsAPendingFiring) {
  GameObject& e =
      Load(R"({"type": "StartEvent", "fields": {"delay": 1, "Event": )" + Marks("S") + "}}");
  RunUntil(0.5);
  // Happens at 0.5 s, well before the firing is due at about 1.016 s.
  Destroy(&e);
  RunUntil(2);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(DelayEvents, OnEnableEventFiresForEveryEnablingEvenWhileInactive) {
  GameObject& e =
      Load(R"({"type": "OnEnableEvent", "fields": {"delay": 2, "Event": )" + Marks("E") + "}}");
  RunUntil(1);
  e.SetActive(false);
  RunUntil(2.5);
  EXPECT_EQ(Take(), Log{"E@2"});  // fired while the object was inactive
  e.SetActive(true);
  RunUntil(3);
  e.SetActive(false);
  RunUntil(3.5);
  e.SetActive(true);
  RunUntil(6);
  // Enabled at 2.5 and at 3.5, each plus the delay of 2. Switching off at 3 does not cancel the
  // firing already pending.
  EXPECT_EQ(Take(), (Log{"E@4.5", "E@5.5"}));
}

TEST_F(DelayEvents, PlayingAgainWhilePendingSchedulesAnotherFiring) {
  GameObject& e =
      Load(R"({"type": "DelayEvent", "fields": {"delay": 1, "Event": )" + Marks("E") + "}}");
  auto* d = e.GetComponent<DelayEvent>();
  d->Play();
  RunUntil(0.5);
  d->Play();
  RunUntil(2);
  // The second Play neither replaces nor restarts the first: 0 + 1 and 0.5 + 1 both fire.
  EXPECT_EQ(Take(), (Log{"E@1", "E@1.5"}));
}

TEST_F(DelayEvents, OnDisableAndOnDestroyFireAtOnce) {
  GameObject& e =
      Load(R"({"type": "OnDisableEvent", "fields": {"Event": )" + Marks("disable") +
           R"(}}, {"type": "OnDestroyEvent", "fields": {"Event": )" + Marks("destroy") + "}}");
  RunUntil(0.5);
  e.SetActive(false);
  EXPECT_EQ(Take(), Log{"disable@0.5"});
  e.SetActive(true);
  RunUntil(1);
  Destroy(&e);
  // Destroying an active object disables it first, so both marks carry the same time, in this
  // order.
  EXPECT_EQ(Take(), (Log{"disable@1", "destroy@1"}));
}

TEST_F(DelayEvents, OnDestroyEventFiresWhenItsSceneIsUnloaded) {
  Load(R"({"type": "OnDestroyEvent", "fields": {"Event": )" + Marks("destroy") + "}}");
  engine().scenes().UnloadSceneAsync("Test");
  RunUntil(0.25);
  const Log marks = Take();
  ASSERT_EQ(marks.size(), 1u);
  // Only the label is compared, because the unload finishes at a moment this test does not fix.
  EXPECT_EQ(marks[0].rfind("destroy@", 0), 0u);
}

TEST_F(DelayEvents, PlayIsAnOperationOtherListsCanCall) {
  // Disabling the object makes its OnDisableEvent call Play on the DelayEvent beside it.
  GameObject& e = Load(
      R"({"type": "DelayEvent", "fields": {"delay": 0.25, "Event": )" + Marks("played") +
      R"(}}, {"type": "OnDisableEvent", "fields": {"Event": [{"target": "e", "component": "DelayEvent", "call": "Play"}]}})");
  RunUntil(1);
  e.SetActive(false);
  RunUntil(2);
  // Play ran at 1 s on an object that was just going inactive, and the firing still came 0.25 s
  // later.
  EXPECT_EQ(Take(), Log{"played@1.25"});
}

}  // namespace
}  // namespace swell
