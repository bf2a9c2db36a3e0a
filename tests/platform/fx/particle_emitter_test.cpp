/*
 * Steps a ParticleEmitter by hand, without an engine, and checks how many particles live and where
 * they are. Play arms the emitter and the next Update makes the burst, even with a time step of
 * zero; later updates age, move and expire the particles. Emitting and playing are separate:
 * emission ends with Stop or after the last cycle, while playing lasts until no particle is left.
 * Fixed seeds and equal minimum and maximum lifetimes make the counts exact.
 */
#include "platform/fx/particle_emitter.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

ParticleEmitterConfig Burst(int count, float lifetime) {
  ParticleEmitterConfig config;
  config.capacity = 64;
  config.burstCount = count;
  config.lifetimeMin = lifetime;
  config.lifetimeMax = lifetime;
  config.duration = 0.5f;
  return config;
}

// Steps are powers of two so that ages add up exactly.
constexpr float kStep = 0.0625f;

// The pose is left at its default, so this suits tests that look at counts and ages and not at
// places.
void Step(ParticleEmitter& emitter, int steps, float dt = kStep) {
  for (int i = 0; i < steps; ++i) emitter.Update(dt, {});
}

TEST(ParticleEmitter, IdleUntilPlayedThenBurstsOnceAndExpires) {
  ParticleEmitterConfig config = Burst(12, 0.3f);
  config.duration = 0.25f;
  ParticleEmitter emitter(config, 1);
  Step(emitter, 1);
  EXPECT_FALSE(emitter.IsPlaying());
  EXPECT_TRUE(emitter.Particles().empty());

  emitter.Play();
  // The burst comes out of this update with age 0, so the four steps that follow make it 4 *
  // 0.0625 = 0.25 s old.
  Step(emitter, 1);
  EXPECT_EQ(emitter.Particles().size(), 12u);
  Step(emitter, 4);
  EXPECT_EQ(emitter.Particles().size(), 12u) << "0.25 s old, lifetime 0.3 s";
  EXPECT_FALSE(emitter.IsEmitting()) << "one cycle of 0.25 s is over";
  // The age is now 0.3125 s, past the lifetime of 0.3 s.
  Step(emitter, 1);
  EXPECT_TRUE(emitter.Particles().empty());
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST(ParticleEmitter, ParticlesFadeShrinkAndFall) {
  ParticleEmitterConfig config = Burst(1, 1.0f);
  config.speedMin = config.speedMax = 0;
  config.shapeRadius = 0;
  config.startSize = 1;
  config.endSize = 0;
  config.startColour = {1, 0, 0, 1};
  config.endColour = {0, 0, 1, 0};
  ParticleEmitter emitter(config, 3);
  emitter.Play();
  // A zero step makes the particle at y = 10 without ageing it, so the steps below add up to an
  // age of 0.5 s.
  emitter.Update(0, {{0, 10, 0}, kQuatIdentity});
  // Half of a one second life puts size and colour halfway. The small steps keep the fall close to
  // the exact 0.5 * 9.81 * 0.25 = 1.23.
  Step(emitter, 500, 0.001f);
  const Particle& p = emitter.Particles()[0];
  EXPECT_NEAR(p.size, 0.5f, 1e-2f);
  EXPECT_NEAR(p.colour.r, 0.5f, 1e-2f);
  EXPECT_NEAR(p.colour.a, 0.5f, 1e-2f);
  EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.81f * 0.25f, 0.02f);
}

TEST(ParticleEmitter, StopEndsEmissionButLetsParticlesLiveOut) {
  ParticleEmitterConfig config = Burst(0, 1.0f);
  config.looping = true;
  config.ratePerSecond = 16;
  ParticleEmitter emitter(config, 5);
  emitter.Play();
  // 16 steps of 0.0625 s are one second, which at 16 per second is one particle per step.
  Step(emitter, 16);
  EXPECT_EQ(emitter.Particles().size(), 16u) << "16 per second, none expired yet";
  emitter.Stop();
  EXPECT_FALSE(emitter.IsEmitting());
  EXPECT_TRUE(emitter.IsPlaying());
  Step(emitter, 8);
  EXPECT_EQ(emitter.Particles().size(), 8u) << "the older half has expired";
  Step(emitter, 8);
  EXPECT_TRUE(emitter.Particles().empty());
  // Clearing an emitter that is already empty is allowed and leaves it idle.
  emitter.Clear();
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST(ParticleEmitter, LoopingRepeatsTheBurstEachCycle) {
  ParticleEmitterConfig config = Burst(5, 10.0f);
  config.looping = true;
  ParticleEmitter emitter(config, 9);
  emitter.Play();
  // 26 steps reach 1.625 s, short of the fifth burst at 2.0 s. With a life of 10 s nothing
  // expires, so 4 * 5 = 20 remain.
  Step(emitter, 26);  // bursts at 0, 0.5, 1.0 and 1.5 s
  EXPECT_EQ(emitter.Particles().size(), 20u);
}

TEST(ParticleEmitter, CapacityBoundsTheParticlesAndPlayRestartsTheBurst) {
  ParticleEmitterConfig config = Burst(30, 10.0f);
  config.capacity = 40;
  ParticleEmitter emitter(config, 2);
  emitter.Play();
  emitter.Update(0.1f, {});
  const Particle* storage = emitter.Particles().data();
  emitter.Play();
  emitter.Update(0.1f, {});
  // The second burst of 30 finds room for only 10 beside the first 30; the rest is dropped and no
  // older particle gives way.
  EXPECT_EQ(emitter.Particles().size(), 40u);
  EXPECT_EQ(emitter.Particles().data(), storage) << "no reallocation";
}

TEST(ParticleEmitter, ConeDirectionsFollowTheEmitterRotationAndTheSeed) {
  ParticleEmitterConfig config = Burst(50, 10.0f);
  config.coneAngle = 20;
  config.gravityFactor = 0;
  // The cone's axis (+y) turned to point along +z.
  const EmitterPose pose{{1, 2, 3}, EulerToQuat({90, 0, 0})};
  ParticleEmitter a(config, 42);
  ParticleEmitter b(config, 42);
  ParticleEmitter c(config, 43);
  for (ParticleEmitter* e : {&a, &b, &c}) {
    e->Play();
    e->Update(0, pose);
  }
  for (const Particle& p : a.Particles()) {
    const Vec3 dir = glm::normalize(p.velocity);
    // At most 20 degrees off the axis means a z part of at least cos(20), about 0.94.
    EXPECT_GE(dir.z, std::cos(20 * kDeg2Rad) - 1e-4f);
    // No time has passed, so this distance is the starting offset within the shape.
    EXPECT_LE(glm::length(p.position - pose.position), config.shapeRadius + 1e-4f);
  }
  // One particle stands for the burst: the same seed gives the same draw at the same index,
  // another seed a different one.
  EXPECT_EQ(a.Particles()[7].velocity, b.Particles()[7].velocity);
  EXPECT_NE(a.Particles()[7].velocity, c.Particles()[7].velocity);
}

}  // namespace
}  // namespace swell
