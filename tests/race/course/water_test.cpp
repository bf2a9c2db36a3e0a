// Water: any runner that enters sinks with a splash; the splash sounds and the
// level ends only for the player's runner.
#include <gtest/gtest.h>

#include "platform/fx/foam_ring.h"
#include "race/course/course_fixture.h"
#include "race/course/surface_splash.h"

namespace swell {
namespace {

// A runner of each class runs off the ground into a stretch of water, and the outcome is checked
// twice: when it stops running, for the place, the splash and the sound, and 2.5 seconds later,
// for the hidden model and the failure count.
class WaterSink : public testing::CourseTest {};

struct SinkCase {
  const char* runnerClass;
  bool mine;
};

TEST_F(WaterSink, AnyRunnerSinksWithASplashAndOnlyThePlayersEndsTheRace) {
  const SinkCase cases[] = {{"MyPlayer", true}, {"Player", false}};
  // The ground leaves a gap from z 6 to 12, exactly where the water lies.
  const std::string ground =
      testing::GroundBetween("Before", -5, 6) + "," + testing::GroundBetween("After", 12, 40);
  for (const SinkCase& c : cases) {
    SCOPED_TRACE(c.runnerClass);
    Restart();
    Player* runner = LoadCourse(c.runnerClass, testing::WaterBetween(6, 12), "[0, 0, 0]", ground);
    ASSERT_NE(runner, nullptr);
    StartRace();
    ClearEvents();
    // Nothing else on this course stops a runner, so the end of its run marks the sinking.
    RunUntil([&] { return !runner->isRun(); }, 3.0);
    ASSERT_FALSE(runner->isRun());
    EXPECT_GT(runner->transform().position().z, 5) << "sinks where it meets the water";
    EXPECT_TRUE(Find(*scene_, "Splash")->GetComponent<ParticleSystem>()->isPlaying());
    const auto sounds = Events("audio.play");
    ASSERT_EQ(sounds.size(), c.mine ? 1u : 0u);
    if (c.mine) {
      EXPECT_TRUE(Has(sounds[0], "\"clip\":\"splash\""));
    }
    EXPECT_EQ(state_->IsPlaying(), !c.mine) << "the race goes on after a computer runner sinks";
    engine().RunFor(2.5);
    EXPECT_FALSE(runner->Model()->activeSelf());
    EXPECT_EQ(clock_.failures, c.mine ? 1 : 0);
  }
}

// A sea whose sinking trigger lies far under its visible surface, its foam
// kept 5 inside the surface's edges.
std::string DeepSeaFrom(float from) {
  return R"({"name": "Sea", "id": "sea", "tag": "Water", "layer": "Water", "position": [0, -3, )" +
         std::to_string(from + 20) + R"(], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, -6, 0], "size": [5, 2, 40]}},
      {"type": "Water", "fields": {"particle": {"ref": "splash"}, "audioSource": {"ref": "sea"},
        "surface": {"ref": "surface"}, "foam": {"ref": "foam"}, "foamInset": 5}},
      {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/splash"}}}],
     "children": [{"name": "Splash", "id": "splash", "components": [{"type": "ParticleSystem"}]},
                  {"name": "Foam", "id": "foam", "components": [{"type": "FoamRing", "fields": {"lift": 0}}]},
                  {"name": "Surface", "id": "surface", "scale": [5, 0.1, 40]}]})";
}

// A runner that drops through the surface splashes there at once, with one
// sound and one Splashed call, before the deep trigger sinks it; its foam
// lies on the surface, moved in from the edge it went in at.
TEST_F(WaterSink, FallingThroughTheSurfaceSplashesOnItOnce) {
  MyPlayer* runner = LoadCourse<MyPlayer>("MyPlayer", DeepSeaFrom(6), "[0, 0, 0]",
                                          testing::GroundBetween("Before", -5, 6));
  ASSERT_NE(runner, nullptr);
  auto* watch = runner->gameObject().AddComponent<SurfaceSplash>();
  int calls = 0;
  watch->Splashed.AddListener([&] { ++calls; });
  auto* splash = Get<ParticleSystem>("Splash");
  StartRace();
  ClearEvents();
  RunUntil([&] { return splash->isPlaying(); }, 4.0);
  ASSERT_TRUE(splash->isPlaying());
  EXPECT_TRUE(runner->isRun()) << "splashes before the trigger sinks it";
  EXPECT_NEAR(splash->transform().position().y, -2.95f, 1e-4f);
  EXPECT_NEAR(splash->transform().position().z, runner->transform().position().z, 0.5f);
  EXPECT_EQ(calls, 1);
  auto* foam = Get<FoamRing>("Foam");
  EXPECT_TRUE(foam->isPlaying());
  ASSERT_LT(runner->transform().position().z, 6 + 5) << "went in less than the inset from the edge";
  const Vec3 foamAt = foam->transform().position();
  EXPECT_NEAR(glm::distance(foamAt, Vec3(runner->transform().position().x, -2.95f, 11)), 0, 1e-4f);
  RunUntil([&] { return !runner->isRun(); }, 4.0);
  ASSERT_FALSE(runner->isRun());
  EXPECT_EQ(Events("audio.play").size(), 1u);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace swell
