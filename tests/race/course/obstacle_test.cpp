// Obstacles: what a contact does to a running runner in each of its states,
// and what the player's runner alone hears and feels.
#include "race/course/obstacle.h"

#include <gtest/gtest.h>

#include "race/course/course_fixture.h"

namespace swell {
namespace {

// Each test lays a few obstacles on a small course, lets the runner meet them and reads the
// outcome from the trace, the runner's state and the haptics. Two of them count HitEvent through a
// listener, while the hurdle test wires the event in its scene data. Listeners are added between
// loading and StartRace, so that no contact goes uncounted.
class ObstacleHit : public testing::CourseTest {};

// A row that sets invincible must set grownHead too: the hit given beforehand is absorbed by the
// head, whereas a runner without one would be knocked down before the race.
struct HitCase {
  const char* name;
  const char* runnerClass;
  bool grownHead;   // one head item before the start
  bool invincible;  // a head-absorbed hit just before the contact
  const char* result;
  bool knockedDown;
};

TEST_F(ObstacleHit, EveryHitOfARunningRunnerFiresItsCallbacksWhateverTheRunnerMakesOfIt) {
  const HitCase cases[] = {
      {"player, plain", "MyPlayer", false, false, "knocked", true},
      {"player, grown head", "MyPlayer", true, false, "absorbed", false},
      {"player, invincible", "MyPlayer", true, true, "ignored", false},
      {"computer, plain", "Player", false, false, "knocked", true},
      {"computer, invincible", "Player", true, true, "ignored", false},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Player* runner = LoadCourse(c.runnerClass, testing::ObstacleAt("Bar", "[0, 0.5, 3]"));
    ASSERT_NE(runner, nullptr);
    int hitEvents = 0;
    Get<Obstacle>("Bar")->HitEvent.AddListener([&] { ++hitEvents; });
    if (c.grownHead) runner->FluctHead(0.75f);
    if (c.invincible) runner->Damage(1);
    StartRace();
    // Drops what the setup hit and the start may have left in the trace and the haptics, so that
    // the counts below cover the contact alone.
    ClearEvents();
    haptics_.Clear();
    RunUntil([&] { return hitEvents > 0; }, 1.0);
    // Catches both a contact that never came within the second (0) and a double hit in one frame
    // (2).
    ASSERT_EQ(hitEvents, 1);

    const auto hits = Events("runner.hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], std::string("\"result\":\"") + c.result + "\"")) << hits[0];
    EXPECT_TRUE(Has(hits[0], "\"force\":1"));
    // Only "knocked" stops the run; an absorbed or ignored hit leaves the runner running, though
    // the damage particle plays in all three cases.
    EXPECT_EQ(runner->isRun(), !c.knockedDown);
    EXPECT_TRUE(runner->DamageParticle->isPlaying());
    const bool mine = std::string(c.runnerClass) == "MyPlayer";
    const auto sounds = Events("audio.play");
    ASSERT_EQ(sounds.size(), mine ? 1u : 0u);
    if (mine) {
      EXPECT_TRUE(Has(sounds[0], "\"clip\":\"hit\"") && Has(sounds[0], "\"volume\":0.25"))
          << sounds[0];
      EXPECT_EQ(haptics_.Calls(), std::vector<std::string>{"pulse LightImpact"});
    } else {
      EXPECT_TRUE(haptics_.Calls().empty());
    }
  }
}

TEST_F(ObstacleHit, AKnockedDownRunnerSlidesBackOverAnObstacleWithoutBeingHit) {
  Player* runner = LoadCourse("MyPlayer",
                              testing::ObstacleAt("Behind", "[0, 0.5, 6]") + "," +
                                  testing::ObstacleAt("Ahead", "[0, 0.5, 12]"),
                              "[0, 0, 8]");
  ASSERT_NE(runner, nullptr);
  int behind = 0, ahead = 0;
  Get<Obstacle>("Behind")->HitEvent.AddListener([&] { ++behind; });
  Get<Obstacle>("Ahead")->HitEvent.AddListener([&] { ++ahead; });
  StartRace();
  // The runner starts at z 8, between the two obstacles, so the one at 12 has to throw it back
  // before it can meet the one at 6.
  RunUntil([&] { return ahead > 0; }, 1.0);
  ASSERT_EQ(ahead, 1);
  engine().RunFor(1.0);
  // Gives the next check its meaning: a runner that stopped short of z 6 would also leave the
  // count at 0.
  EXPECT_LT(runner->transform().position().z, 6) << "thrown back past the obstacle behind";
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(Events("runner.hit").size(), 1u);
}

TEST_F(ObstacleHit, AnObstacleHitsOnceWhenToldAndTipsItsHurdleOver) {
  const std::string hurdle = R"({"name": "Hurdle", "id": "hurdle", "position": [0, 0, 3],
      "components": [{"type": "Hurdle"},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 1, 0.5]}},
        {"type": "Obstacle", "fields": {"once": true, "collider": {"ref": "hurdle"},
          "HitEvent": [{"target": "hurdle", "component": "Hurdle", "call": "Hit"}]}}]})";
  Player* runner = LoadCourse("Player", hurdle);
  ASSERT_NE(runner, nullptr);
  StartRace();
  // One second has to cover both the 3 units to the hurdle and the whole of its fall to about 89
  // degrees.
  engine().RunFor(1.0);
  Transform& bar = Find(*scene_, "Hurdle")->transform();
  EXPECT_NEAR(bar.eulerAngles().x, 89, 0.5f);
  // The obstacle is marked once, so its collider is off after the first hit.
  EXPECT_FALSE(Get<Obstacle>("Hurdle")->GetCollider()->enabled());
  EXPECT_EQ(Events("runner.hit").size(), 1u);
}

}  // namespace
}  // namespace swell
