// Foam on water: rings widening on the surface around one point, held at
// their colour and then fading, bubbles inside them, gone after the last one.
#include "platform/fx/foam_rings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swell {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const Vec3 kCentre(2, -3.5f, 40);

// Three rings start at 0, 0.5 and 1 second and live 4 seconds each, so the whole effect takes 5.
// The tests below derive their expected counts and times from these numbers.
FoamRingConfig Config() {
  FoamRingConfig c;
  c.rings = 3;
  c.ringInterval = 0.5f;
  c.lifetime = 4;
  c.fadeAfter = 2.5f;
  c.startRadius = 0.5f;
  c.endRadius = 2.5f;
  c.startColour = {1, 1, 1, 0.9f};
  c.endColour = {1, 1, 1, 0};
  c.segments = 24;
  c.wobble = 0.1f;
  c.bubbles = 8;
  c.bubbleSeconds = 2;
  c.bubbleLifetime = 0.5f;
  return c;
}

void RunFor(FoamRings& foam, float seconds) {
  // Rounds the number of steps, since the float division may land just under a whole number: 0.25
  // seconds must give 15 steps, and plain truncation could give 14.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) foam.Update(kStep);
}

TEST(FoamRings, RingsWidenOnTheSurfaceHoldTheirColourAndFade) {
  // At 0.25 only the first ring is out, and by 1.25 all three are. At 3.0 the first ring is past
  // its 2.5 seconds of full colour. At 4.25 it is gone, and the second, aged 3.75, has become the
  // front one and is fading.
  const struct {
    float at;
    int rings;
    bool fading;  // the first ring has begun to fade
  } cases[] = {{0.25f, 1, false}, {1.25f, 3, false}, {3.0f, 3, true}, {4.25f, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    FoamRings foam(Config());
    foam.Play(kCentre, 7);
    RunFor(foam, c.at);
    ASSERT_TRUE(foam.IsPlaying());
    ASSERT_EQ(foam.Rings().size(), static_cast<size_t>(c.rings));
    // Larger than any ring, so the first comparison passes. Rings are listed oldest first, and the
    // oldest is the widest.
    float lastRadius = 1e9f;
    for (const FoamRingShape& ring : foam.Rings()) {
      // 24 segments need 25 points, because the first is repeated to close the loop.
      ASSERT_EQ(ring.count, 25);
      // All rings share one outline array, and each ring's first is its offset into it.
      const auto outline = foam.Outline().subspan(static_cast<size_t>(ring.first), 25);
      EXPECT_EQ(outline.front(), outline.back()) << "a closed loop";
      float radius = 0;
      for (const Vec3& p : outline) {
        EXPECT_FLOAT_EQ(p.y, kCentre.y) << "flat on the water";
        // Sums up the mean distance from the centre, which evens out the wobble; the limits below
        // still leave a tenth of slack.
        radius += glm::length(Vec2(p.x - kCentre.x, p.z - kCentre.z)) / 25;
      }
      EXPECT_GT(radius, 0.5f * 0.9f);
      EXPECT_LT(radius, 2.5f * 1.1f);
      EXPECT_LT(radius, lastRadius) << "each ring inside the one before";
      lastRadius = radius;
    }
    const float alpha = foam.Rings().front().colour.a;
    if (c.fading) {
      EXPECT_LT(alpha, 0.9f);
    } else {
      EXPECT_FLOAT_EQ(alpha, 0.9f);
    }
    for (const Particle& bubble : foam.Bubbles()) {
      EXPECT_LT(glm::length(Vec2(bubble.position.x - kCentre.x, bubble.position.z - kCentre.z)),
                2.5f);
      EXPECT_GE(bubble.position.y, kCentre.y);
    }
  }
}

TEST(FoamRings, EndsAfterItsLastRingWithoutGrowingItsStorage) {
  FoamRings foam(Config());
  // The last of three rings starts after two intervals and then lives its 4 seconds.
  EXPECT_FLOAT_EQ(foam.Duration(), 2 * 0.5f + 4);
  foam.Play(kCentre, 7);
  // All three rings are out by now, so the outline is at full length when its address is noted.
  RunFor(foam, 1.5f);
  const Vec3* outline = foam.Outline().data();
  const Particle* bubbles = foam.Bubbles().data();
  int bubblesSeen = 0;
  while (foam.IsPlaying()) {
    bubblesSeen += static_cast<int>(foam.Bubbles().size());
    EXPECT_EQ(foam.Outline().data(), outline) << "no reallocation";
    // An empty list need not point at the storage, so the address is compared only while there are
    // bubbles.
    if (!foam.Bubbles().empty()) {
      EXPECT_EQ(foam.Bubbles().data(), bubbles);
    }
    foam.Update(kStep);
  }
  EXPECT_GT(bubblesSeen, 0);
  // Adding up many float steps drifts a little, and the end falls on a step, hence the margin of
  // two steps.
  EXPECT_NEAR(foam.Age(), 5, 2 * kStep);
  EXPECT_TRUE(foam.Rings().empty());
  EXPECT_TRUE(foam.Bubbles().empty());

  // Played again from the same place with the same seed: the same foam.
  FoamRings again(Config());
  // One object has already played to its end and the other is new, so equal outlines show that
  // Play leaves nothing over from the earlier run.
  foam.Play(kCentre, 7);
  again.Play(kCentre, 7);
  RunFor(foam, 1);
  RunFor(again, 1);
  EXPECT_EQ(foam.Outline()[5], again.Outline()[5]);
}

}  // namespace
}  // namespace swell
