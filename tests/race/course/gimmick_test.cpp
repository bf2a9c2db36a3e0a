// Moving gimmicks, wind and the shuffled placement of children.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/core/random.h"
#include "race/course/course_fixture.h"
#include "race/course/shuffle_children_placementor.h"

namespace swell {
namespace {

// Places gimmicks in a runner scene, lets engine time pass and compares their transforms with
// positions and angles worked out from the authored fields. Movers wait for the race to start
// unless `ignoreCycle` is set, so some tests call StartRace() and others only run frames. The
// shuffle is tested twice: as a bare function for fairness, and through its component for where
// the children end up.
class Gimmick : public testing::CourseTest {};

TEST_F(Gimmick, ASineMoveGoesThreeRightInASecondAndComesBackInTheNext) {
  const std::string block = R"({"name": "Block", "position": [0, 0, 5], "components": [
      {"type": "SineMoveGimmick", "fields": {"pos": [3, 0, 0], "duration": 1}}]})";
  LoadCourse("Player", block);
  Transform& t = Find(*scene_, "Block")->transform();
  engine().RunFor(1.0);
  EXPECT_FLOAT_EQ(t.position().x, 0) << "still until the race starts";
  StartRace();
  // The motion counts from the race start, not from loading, so the second already spent waiting
  // is left out.
  const double start = Time::time();
  struct Sample {
    double at;
    float x;
  };
  // `duration` is the time one way, so a round trip takes 2 s. Times must ascend, since the loop
  // only runs the engine forward.
  const Sample samples[] = {{0.5, 1.5f}, {1.0, 3}, {1.5, 1.5f}, {2.0, 0}, {3.0, 3}, {4.0, 0}};
  for (const Sample& s : samples) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame.
    RunUntil([&] { return Time::time() - start >= s.at - 1e-6; }, 5);
    EXPECT_NEAR(t.position().x, s.x, 0.02f) << "at " << s.at << " s";
    EXPECT_FLOAT_EQ(t.position().z, 5);
  }
}

TEST_F(Gimmick, ARotationTurnsSteadilyAtOnceWithIgnoreCycle) {
  const std::string bar = R"({"name": "Bar", "position": [0, 0, 5], "components": [
      {"type": "RotationGimmick", "fields": {"ignoreCycle": true, "rotation": [0, 90, 0], "duration": 1}}]})";
  LoadCourse("Player", bar);
  Transform& t = Find(*scene_, "Bar")->transform();
  engine().RunFor(1.0 - kFrame);  // the first frames of the fixture already ran one frame
  EXPECT_NEAR(t.eulerAngles().y, 90, 2);
  // The turn adds up over cycles, 90 degrees in each second, and does not jump back when a cycle
  // ends.
  engine().RunFor(1.0);
  EXPECT_NEAR(t.eulerAngles().y, 180, 2);
}

// `ignoreCycle` and the started race remove every reason to wait, so only the missing cycle length
// can keep the object still. One mover has a duration of 0 and the other leaves the field out.
TEST_F(Gimmick, AGimmickWithoutACycleLengthStaysStill) {
  const std::string still = R"({"name": "Still", "position": [0, 0, 5], "components": [
      {"type": "SineMoveGimmick", "fields": {"ignoreCycle": true, "pos": [3, 0, 0], "duration": 0}},
      {"type": "RotationGimmick", "fields": {"ignoreCycle": true, "rotation": [0, 90, 0]}}]})";
  LoadCourse("Player", still);
  StartRace();
  engine().RunFor(1.0);
  Transform& t = Find(*scene_, "Still")->transform();
  EXPECT_FLOAT_EQ(t.position().x, 0);
  EXPECT_NEAR(t.eulerAngles().y, 0, 1e-3);
}

TEST_F(Gimmick, WindStaysOnTheCentreLineFacingBackDownTheCourse) {
  const std::string carrierJson = R"({"name": "Carrier", "position": [8, 0, 5], "components": [
      {"type": "SineMoveGimmick", "fields": {"ignoreCycle": true, "pos": [0, 2, 4], "duration": 1}}],
      "children": [{"name": "Wind", "position": [1, 1, 0], "components": [{"type": "Wind"}]}]})";
  LoadCourse("Player", carrierJson);
  engine().RunFor(0.5);
  const Transform& carrier = Find(*scene_, "Carrier")->transform();
  const Transform& wind = *carrier.GetChild(0);
  EXPECT_GT(carrier.position().z, 6) << "the carrier moves";
  // As a plain child at local (1, 1, 0) of a carrier at x = 8, the wind would sit at x = 9. Its
  // height and z still follow the carrier.
  EXPECT_FLOAT_EQ(wind.position().x, 0);
  EXPECT_NEAR(wind.position().y, carrier.position().y + 1, 1e-4);
  EXPECT_NEAR(wind.position().z, carrier.position().z, 1e-4);
  EXPECT_NEAR(glm::dot(wind.forward(), Vec3(0, 0, -1)), 1, 1e-4);
}

// Each order is expected 10000 times, give or take 500. Chance alone strays by about 91, while a
// shuffle that swaps every element with any of the three would give some orders about 11100 and
// others 8900.
TEST_F(Gimmick, TheShuffleGivesEachOfTheSixOrdersEquallyOften) {
  Random::InitState(1234);
  std::map<std::array<float, 3>, int> counts;
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    // Rebuilt for each draw so that every shuffle starts from the same order.
    std::vector<float> poses{-2, 0, 2};
    ShuffleChildrenPlacementor::Shuffle(poses);
    ++counts[{poses[0], poses[1], poses[2]}];
  }
  // An order that never came up has no entry, so the loop below would not notice it.
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, n] : counts) {
    EXPECT_NEAR(n, kDraws / 6, kDraws / 6 * 0.05) << order[0] << " " << order[1] << " " << order[2];
  }
}

TEST_F(Gimmick, ShuffledChildrenTakeTheParentsHeightAndPlaceAndOneOffsetEach) {
  const std::string row = R"({"name": "Row", "position": [8, 0.5, 20], "components": [
      {"type": "ShuffleChildrenPlacementor"}],
      "children": [{"name": "A", "position": [0, 3, 1]}, {"name": "B"}, {"name": "C"}]})";
  LoadCourse("Player", row);
  Transform& parent = Find(*scene_, "Row")->transform();
  std::vector<float> xs;
  for (const Transform* child : parent.children()) {
    EXPECT_FLOAT_EQ(child->position().y, 0.5f);
    EXPECT_FLOAT_EQ(child->position().z, 20);
    xs.push_back(child->position().x - 8);
  }
  // Which child gets which offset is random, so only the sorted set can be compared.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-2, 0, 2}));
}

}  // namespace
}  // namespace swell
