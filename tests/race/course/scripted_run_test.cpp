// One scripted run of the player's runner down the middle of a small course
// built from the game's own course templates, meeting each kind of object
// once; what happened is read back from the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/money/money_manager.h"
#include "race/course/course_fixture.h"

namespace swell {
namespace {

class ScriptedRun : public testing::CourseTest {
 protected:
  void TearDown() override {
    MoneyManager::ResetProcessState();
    CourseTest::TearDown();
  }
};

std::string At(const std::string& templ, const std::string& position) {
  return R"({"template": "templates/course/)" + templ + R"(", "position": )" + position + "}";
}

// The event name and its telling field, e.g. "pickup coin", "runner.hit knocked".
std::string Summary(const std::string& line) {
  auto field = [&](const std::string& key) {
    const std::string k = "\"" + key + "\":\"";
    const size_t at = line.find(k);
    if (at == std::string::npos) return std::string();
    const size_t from = at + k.size();
    return line.substr(from, line.find('"', from) - from);
  };
  const std::string ev = field("ev");
  if (ev == "pickup") return ev + " " + field("kind");
  if (ev == "runner.hit") return ev + " " + field("result");
  return ev;
}

TEST_F(ScriptedRun, ThePlayersRunnerMeetsEveryKindOfCourseObjectOnce) {
  MoneyManager::ResetProcessState();
  const std::string ground = testing::GroundBetween("Ground", -5, 180);
  const std::string objects = At("Coin", "[0, 1.2, 6]") + "," + At("ItemHead", "[0, 1.3, 12]") +
                              "," + At("Bar", "[1.2, 0, 18]") + "," + At("Hurdle", "[0, 0, 30]") +
                              "," + At("ItemChest", "[0, 1.3, 56]") + "," +
                              At("ItemFoot", "[0, 1.3, 62]") + "," + At("Wind", "[3, 2.5, 70]") +
                              "," + At("Block", "[0, 0, 80]") + "," +
                              At("SlidingBlock", "[-3, 0, 107]") + "," +
                              At("SwingBar", "[0, 0, 150]") + "," + At("Water", "[0, 0, 183]");
  MyPlayer* runner = LoadCourse<MyPlayer>("MyPlayer", objects, "[0, 0, 0]", ground);
  ASSERT_NE(runner, nullptr);
  const int money = MoneyManager::TemporaryMoney();
  StartRace();

  // The finger: down at the start, then dragged so that the runner keeps to
  // the x the script asks for (100 px a unit); the slight wobble keeps the
  // touch moving.
  const Vec2 anchor(270, 480);
  input().TouchDown(anchor);
  engine().Frame();
  float targetX = 0;
  bool wobble = false;
  const double end = Time::unscaledTime() + 60;
  while (clock_.failures == 0 && Time::unscaledTime() < end) {
    const float z = runner->transform().position().z;
    if (z > 70 && z < 165 && !runner->isRun())
      targetX = -1.5f;          // round the block once it hit; the gimmicks still meet it
    if (z >= 165) targetX = 0;  // into the pool
    wobble = !wobble;
    input().TouchMove(anchor + Vec2(targetX * 100 + (wobble ? 0.25f : 0), 0));
    engine().Frame();
  }

  std::vector<std::string> seen;
  Events("");
  for (const std::string& line : lines_) {
    const std::string summary = Summary(line);
    if (summary.rfind("pickup", 0) == 0 || summary.rfind("runner.", 0) == 0) {
      seen.push_back(summary);
    }
  }
  const std::vector<std::string> expected = {
      "pickup coin",        "pickup head",    "runner.hit absorbed", "runner.hit knocked",
      "pickup chest",       "pickup foot",    "runner.hit knocked",  "runner.hit knocked",
      "runner.hit knocked", "runner.submerge"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), money + 1);
  EXPECT_EQ(clock_.failures, 1) << "the water ends the level";
  EXPECT_FLOAT_EQ(Find(*scene_, "Wind")->transform().position().x, 0);
}

}  // namespace
}  // namespace swell
