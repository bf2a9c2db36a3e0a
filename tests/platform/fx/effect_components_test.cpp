/*
 * Runs the particle, trail and foam components inside a real engine, with small scenes given as
 * JSON text. Effects are installed on the engine before a scene is loaded; the tests then start or
 * switch a component, step frames, and read back its particles, points or rings. Expected counts
 * and positions follow from the rates, lifetimes and distances in each scene. One test builds its
 * own engines, because it compares two runs from the same seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/registration.h"
#include "platform/fx/effects_setup.h"
#include "platform/fx/effects_system.h"
#include "platform/fx/foam_ring.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

using testing::kTestStep;

class EffectComponents : public testing::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the next line already needs the engine.
    EngineTest::SetUp();
    InstallEffects(engine());
  }
};

// Eight still particles, one burst, that live a quarter second, from the emitter's world position.
constexpr const char* kBurstFields = R"({"capacity": 16, "burstCount": 8, "lifetimeMin": 0.25,
    "lifetimeMax": 0.25, "duration": 0.25, "speedMin": 0, "speedMax": 0, "shapeRadius": 0, "gravityFactor": 0,
    "shape": "Sphere"})";

TEST_F(EffectComponents, ParticleBurstStartsAtTheCurrentWorldPoseAndEmptiesAfterItsLifetime) {
  Scene& scene = LoadScene(std::string(R"({"objects": [
      {"name": "Head", "position": [0, 3, 0]},
      {"name": "Body", "position": [5, 0, 0], "children": [
         {"name": "Puff", "position": [0, 1, 0],
          "components": [{"type": "ParticleSystem", "fields": )") +
                           kBurstFields + "}]}]}]}");
  auto& puff = *Find(scene, "Puff")->GetComponent<ParticleSystem>();
  engine().RunFrames(4);
  EXPECT_FALSE(puff.isPlaying()) << "playOnAwake is off by default";
  EXPECT_TRUE(puff.Particles().empty());

  puff.Play();
  engine().Frame();
  ASSERT_EQ(puff.Particles().size(), 8u);
  for (const Particle& p : puff.Particles()) {
    // Body at (5, 0, 0) plus the local (0, 1, 0) gives (5, 1, 0). Speed, gravity and shape radius
    // are all zero, so a particle stays exactly where it was emitted.
    EXPECT_NEAR(glm::length(p.position - Vec3{5, 1, 0}), 0, 1e-5f);
  }

  // Re-parented and replayed: the new burst comes from the new place; the old one flies on.
  puff.transform().SetParent(&Find(scene, "Head")->transform(), false);
  // With no local offset left, the emitter sits exactly on Head at (0, 3, 0).
  puff.transform().SetLocalPosition({0, 0, 0});
  puff.Play();
  engine().Frame();
  // Eight old and eight new particles fill the capacity of 16 exactly; a smaller capacity could
  // not hold both bursts.
  ASSERT_EQ(puff.Particles().size(), 16u);
  int atHead = 0;
  for (const Particle& p : puff.Particles())
    atHead += glm::length(p.position - Vec3{0, 3, 0}) < 1e-5f;
  EXPECT_EQ(atHead, 8);

  // A quarter second is the full lifetime of the second burst, and the first burst is older still.
  engine().RunFor(0.25);
  EXPECT_TRUE(puff.Particles().empty());
  EXPECT_FALSE(puff.isPlaying());
}

TEST_F(EffectComponents, StopEndsEmissionAndDisablingClears) {
  Scene& scene = LoadScene(R"({"objects": [{"name": "Splash", "components": [
      {"type": "ParticleSystem", "fields": {"playOnAwake": true, "looping": true, "capacity": 64,
        "burstCount": 0, "ratePerSecond": 64, "lifetimeMin": 0.5, "lifetimeMax": 0.5}}]}]})");
  auto& splash = *Find(scene, "Splash")->GetComponent<ParticleSystem>();
  engine().RunFor(0.25);
  // At 64 per second, a quarter second emits about 16 particles, and none has reached its
  // half-second lifetime. The check below asks only for more than 8, so it does not hang on the
  // exact emission frame.
  const size_t flying = splash.Particles().size();
  EXPECT_GT(flying, 8u);

  splash.Stop();
  EXPECT_TRUE(splash.isPlaying()) << "particles in flight live on";
  for (int frame = 0; frame < 8; ++frame) {
    engine().Frame();
    EXPECT_LE(splash.Particles().size(), flying) << "nothing new after Stop";
  }
  // By now even the last particle emitted before Stop has outlived its 0.5 seconds, so the effect
  // ends although it is set to loop.
  engine().RunFor(0.5);
  EXPECT_FALSE(splash.isPlaying());

  splash.Play();
  engine().RunFor(0.25);
  EXPECT_FALSE(splash.Particles().empty());
  // No frame runs between this call and the checks: disabling must clear the particles and leave
  // the system's list at once.
  splash.SetEnabled(false);
  EXPECT_TRUE(splash.Particles().empty());
  EXPECT_TRUE(FindSystem<EffectsSystem>()->ParticleSystems().empty());
}

// Positions of the particles of every effect in the scene after a few frames.
std::vector<Vec3> RunBursts(Engine& engine, Scene& scene) {
  std::vector<Vec3> out;
  std::vector<ParticleSystem*> systems;
  for (const auto& o : scene.objects()) {
    if (auto* p = o->GetComponent<ParticleSystem>()) systems.push_back(p);
  }
  // Every effect is started before the first frame, so all bursts begin together. The positions
  // are then gathered in scene order, which lets a caller split them by object.
  for (ParticleSystem* p : systems) p->Play();
  engine.RunFrames(3);
  for (ParticleSystem* p : systems) {
    for (const Particle& particle : p->Particles()) out.push_back(particle.position);
  }
  return out;
}

TEST(EffectSeeding, SameEngineSeedRepeatsEffectsAndEachEffectHasItsOwnStream) {
  const std::string scene = R"({"objects": [
      {"name": "A", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 4}}]},
      {"name": "B", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 4}}]}]})";
  std::vector<Vec3> runs[2];
  // Each pass builds a fresh engine with seed 7 and keeps only copied positions, which remain
  // valid after that engine is gone.
  for (auto& run : runs) {
    Engine engine(EngineConfig{testing::AssetsDir(), 7, kTestStep});
    InstallEffects(engine);
    run = RunBursts(engine, *engine.scenes().LoadSceneFromText("S", scene));
  }
  ASSERT_EQ(runs[0].size(), 8u);
  EXPECT_EQ(runs[0], runs[1]);
  // Two bursts of four give eight positions: the first four belong to A and the rest to B. Both
  // objects have the same settings and place, so only their random streams can make them differ.
  const std::vector<Vec3> a(runs[0].begin(), runs[0].begin() + 4);
  const std::vector<Vec3> b(runs[0].begin() + 4, runs[0].end());
  EXPECT_NE(a, b);
}

TEST_F(EffectComponents, TrailKeepsPointsOnlyWhileEmittingAndMoving) {
  Scene& scene = LoadScene(R"({"objects": [{"name": "Runner", "components": [
      {"type": "TrailRenderer", "fields": {"emitting": false, "time": 0.5,
        "minVertexDistance": 0.1, "capacity": 32}}]}]})");
  GameObject& runner = *Find(scene, "Runner");
  auto& trail = *runner.GetComponent<TrailRenderer>();
  // Moves before each frame, so the trail sees the new position in that same frame. A step of 0
  // runs frames while standing still.
  auto moveFrames = [&](int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      runner.transform().Translate({0, 0, step}, Space::World);
      engine().Frame();
    }
  };

  // Ten steps of 0.05 bring the runner to z = 0.5, where the first point will be placed once
  // emitting starts.
  moveFrames(10, 0.05f);
  EXPECT_EQ(trail.History().PointCount(), 0) << "not emitting before the race starts";

  trail.SetEmitting(true);
  moveFrames(5, 0);
  EXPECT_EQ(trail.History().PointCount(), 1) << "standing still keeps one point";

  moveFrames(8, 0.05f);  // 0.4 units: a point every 0.1
  // The point from standing still at 0.5 is joined by those at 0.6, 0.7, 0.8 and 0.9, which makes
  // five; the newest has the highest index.
  ASSERT_EQ(trail.History().PointCount(), 5);
  EXPECT_NEAR(trail.History().Point(4).position.z, 0.9f, 1e-4f);

  trail.SetEmitting(false);
  moveFrames(8, 0.05f);
  EXPECT_EQ(trail.History().PointCount(), 5) << "nothing new after switching off";
  // Runs for the trail's whole time of 0.5 seconds, so the newest point expires along with the
  // older ones.
  engine().RunFor(0.5);
  EXPECT_EQ(trail.History().PointCount(), 0) << "old points expire";
}

// Foam plays around where its object is, just above it, ages with the frames
// and ends; it takes nothing from the game's random source, so adding it to a
// scene changes nothing the race draws at random.
TEST_F(EffectComponents, FoamPlaysAtItsObjectAndLeavesTheGameRandomAlone) {
  Random::InitState(11);
  const uint32_t untouched = Random::NextUInt();
  // Seeding again rewinds the source. The draw at the end can match the first one only if neither
  // loading the scene nor playing the foam took a number in between.
  Random::InitState(11);
  Scene& scene = LoadScene(R"({"objects": [{"name": "Foam", "position": [1, -3.5, 20],
      "components": [{"type": "FoamRing", "fields": {"rings": 2, "ringInterval": 0.5,
        "lifetime": 1, "fadeAfter": 0.5, "bubbles": 4, "bubbleSeconds": 1, "lift": 0.05}}]}]})");
  auto& foam = *Find(scene, "Foam")->GetComponent<FoamRing>();
  engine().RunFrames(2);
  EXPECT_FALSE(foam.isPlaying());
  foam.Play();
  engine().RunFor(0.75);
  ASSERT_TRUE(foam.isPlaying());
  // Age counts from Play, so the two frames run before it are not included.
  EXPECT_NEAR(foam.age(), 0.75f, 1e-4f);
  // The second ring started at 0.5 seconds, and the first is still within its lifetime of 1.
  ASSERT_EQ(foam.Rings().size(), 2u);
  // The object's height of -3.5 plus the lift of 0.05 gives -3.45.
  for (const Vec3& p : foam.Outline()) EXPECT_NEAR(p.y, -3.45f, 1e-5f);
  // Brings the total to 1.75 seconds, past the end of the last ring at 0.5 + 1 = 1.5.
  engine().RunFor(1.0);
  EXPECT_FALSE(foam.isPlaying());
  EXPECT_EQ(Random::NextUInt(), untouched);
}

}  // namespace
}  // namespace swell
