/*
 * Checks two ways of choosing one callback list at random. ProbabilityEvent turns its weights into
 * running totals in its first frame, draws a value up to their sum and fires the chosen element
 * after that element's own delay. RandomEvent chooses evenly and fires inside Play. As draws are
 * random, the tests feed Pick fixed values, work out the expectation from the value drawn, or
 * accept a range.
 */
#include "foundation/events/random_events.h"

#include <gtest/gtest.h>

#include "events_fixture.h"

namespace swell {
namespace {

using testing::Marks;
using Log = std::vector<std::string>;

class RandomEvents : public testing::EventsTest {
 protected:
  std::string Element(float weight, float delay, const std::string& label) {
    return R"({"weight": )" + std::to_string(weight) + R"(, "delay": )" + std::to_string(delay) +
           R"(, "Event": )" + Marks(label) + "}";
  }
};

TEST_F(RandomEvents, ProbabilityWeightsBecomeRunningTotalsAndBoundariesGoToTheLowerElement) {
  GameObject& e =
      Load(R"({"type": "ProbabilityEvent", "fields": {"playOnAwake": false, "elements": [)" +
           Element(1, 0, "a") + "," + Element(3, 0, "b") + "," + Element(6, 0, "c") + "]}}");
  // The totals replace the weights in place during this frame: 1, then 1 + 3 = 4, then 4 + 6 = 10.
  engine().Frame();
  auto* p = e.GetComponent<ProbabilityEvent>();
  ASSERT_EQ(p->elements.size(), 3u);
  EXPECT_EQ(p->elements[0].weight, 1);
  EXPECT_EQ(p->elements[1].weight, 4);
  EXPECT_EQ(p->elements[2].weight, 10);
  EXPECT_EQ(p->sumWeight, 10);
  struct Draw {
    float value;
    int element;
  };
  // An element wins draws up to and including its own total, so 1 goes to the first and 1.01 to
  // the second. A draw above the sum, such as 10.5, finds none and gives -1.
  for (const Draw d : {Draw{0, 0}, Draw{1, 0}, Draw{1.01f, 1}, Draw{4, 1}, Draw{4.01f, 2},
                       Draw{10, 2}, Draw{10.5f, -1}}) {
    EXPECT_EQ(p->Pick(d.value), d.element) << "draw " << d.value;
  }
}

TEST_F(RandomEvents, AZeroWeightFirstElementWinsOnlyADrawOfExactlyZero) {
  GameObject& e =
      Load(R"({"type": "ProbabilityEvent", "fields": {"playOnAwake": false, "elements": [)" +
           Element(0, 0, "never") + "," + Element(2, 0, "b") + "]}}");
  engine().Frame();
  auto* p = e.GetComponent<ProbabilityEvent>();
  EXPECT_EQ(p->Pick(0), 0);
  EXPECT_EQ(p->Pick(0.0001f), 1);
  for (int i = 0; i < 200; ++i) {
    p->Play();
    EXPECT_GE(p->value, 0);
    EXPECT_LE(p->value, p->sumWeight);
    // A random draw may be exactly 0, the one value that belongs to the first element, so the
    // check allows for it.
    EXPECT_EQ(p->Pick(p->value), p->value == 0 ? 0 : 1);
  }
}

TEST_F(RandomEvents, TheChosenElementFiresAfterItsOwnUnscaledDelay) {
  Time::SetTimeScale(0);
  GameObject& e = Load(R"({"type": "ProbabilityEvent", "fields": {"elements": [)" +
                       Element(1, 0.5f, "a") + "," + Element(1, 1, "b") + "]}}");
  engine().Frame();  // Start: totals, then a draw
  auto* p = e.GetComponent<ProbabilityEvent>();
  // Finds out which element was drawn, as either is correct. Start ran at 1/64 s, so "a" fires at
  // 1/64 + 0.5 and "b" at 1/64 + 1.
  const bool first = p->Pick(p->value) == 0;
  EXPECT_EQ(Take(), Log{});
  RunUntil(2);
  EXPECT_EQ(Take(), Log{first ? "a@0.515625" : "b@1.01562"});
  Time::SetTimeScale(1);
}

TEST_F(RandomEvents, EmptyListsFireNothing) {
  GameObject& e =
      Load(R"({"type": "ProbabilityEvent", "fields": {}}, {"type": "RandomEvent", "fields": {}})");
  // Gives anything that plays by itself time to fire before the explicit calls below.
  RunUntil(1);
  e.GetComponent<ProbabilityEvent>()->Play();
  e.GetComponent<RandomEvent>()->Play();
  RunUntil(2);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(RandomEvents, PlayBeforeTheTotalsDrawsAgainstZero) {
  GameObject& e =
      Load(R"({"type": "ProbabilityEvent", "fields": {"playOnAwake": false, "elements": [)" +
           Element(3, 0, "a") + "," + Element(3, 0, "b") + "]}}");
  e.GetComponent<ProbabilityEvent>()->Play();  // before its first frame
  // The sum is still 0 before the first frame, so the draw can only be 0, and the first element
  // takes it.
  EXPECT_EQ(e.GetComponent<ProbabilityEvent>()->value, 0);
  engine().Frame();
  EXPECT_EQ(Take(), Log{"a@0.015625"});
}

TEST_F(RandomEvents, RandomEventPicksEachListAboutEvenlyAndAtOnce) {
  GameObject& e = Load(R"({"type": "RandomEvent", "fields": {"playOnAwake": false, "Events": [)" +
                       Marks("a") + "," + Marks("b") + "]}}");
  auto* r = e.GetComponent<RandomEvent>();
  int a = 0;
  constexpr int kPlays = 2000;
  for (int i = 0; i < kPlays; ++i) {
    r->Play();
    // Also protects the indexing below, which would be undefined on an empty log.
    ASSERT_EQ(testing::g_marks.size(), 1u);  // at once, exactly one list
    if (testing::g_marks[0][0] == 'a') ++a;
    testing::g_marks.clear();
  }
  // The count must lie between 900 and 1100. One standard deviation is about 22, so an even choice
  // falls outside only very rarely.
  EXPECT_GT(a, kPlays * 45 / 100);
  EXPECT_LT(a, kPlays * 55 / 100);
}

}  // namespace
}  // namespace swell
