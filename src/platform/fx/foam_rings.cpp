/*
 * Computes the outlines and bubbles of one foam from its settings, its seed and its age. Configure
 * clamps the settings and reserves the buffers, Play draws the random choices once, and Update
 * advances age_ and has Shape rebuild the output. Shape works from the age alone and carries
 * nothing over from the previous frame, so movement does not build up error. The output spans view
 * buffers that are refilled in place, so read them again after each update.
 */
#include "platform/fx/foam_rings.h"

#include <algorithm>
#include <cmath>

namespace swell {

namespace {

FoamRingConfig Sanitised(FoamRingConfig c) {
  c.rings = std::clamp(c.rings, 0, FoamRings::kMaxRings);
  c.segments = std::clamp(c.segments, 3, FoamRings::kMaxSegments);
  c.bubbles = std::clamp(c.bubbles, 0, FoamRings::kMaxBubbles);
  c.ringInterval = std::max(c.ringInterval, 0.0f);
  c.lifetime = std::max(c.lifetime, 0.0f);
  // Needs the lifetime already raised to zero or more, because std::clamp requires its lower bound
  // not to exceed its upper one.
  c.fadeAfter = std::clamp(c.fadeAfter, 0.0f, c.lifetime);
  c.startRadius = std::max(c.startRadius, 0.0f);
  c.endRadius = std::max(c.endRadius, 0.0f);
  c.startWidth = std::max(c.startWidth, 0.0f);
  c.endWidth = std::max(c.endWidth, 0.0f);
  c.wobble = std::clamp(c.wobble, 0.0f, 0.5f);
  c.bubbleSeconds = std::max(c.bubbleSeconds, 0.0f);
  c.bubbleLifetime = std::max(c.bubbleLifetime, 0.0f);
  c.bubbleSize = std::max(c.bubbleSize, 0.0f);
  return c;
}

}  // namespace

FoamRings::FoamRings(const FoamRingConfig& config) {
  Configure(config);
}

void FoamRings::Configure(const FoamRingConfig& config) {
  config_ = Sanitised(config);
  bubblePlans_.assign(static_cast<size_t>(config_.bubbles), BubblePlan{});
  shapes_.clear();
  shapes_.reserve(static_cast<size_t>(config_.rings));
  outline_.clear();
  // One extra point per ring closes its loop: 3 rings of 40 segments need 3 * 41 = 123 points.
  outline_.reserve(static_cast<size_t>(config_.rings * (config_.segments + 1)));
  bubbles_.clear();
  bubbles_.reserve(bubblePlans_.size());
  playing_ = false;
  age_ = 0;
}

// The later end of the two parts. With the defaults the rings take 2 * 0.4 + 5 = 5.8 seconds and
// the bubbles 3 + 0.6 = 3.6, so the result is 5.8. A part with a count of zero adds no time.
float FoamRings::Duration() const {
  const float rings =
      config_.rings > 0
          ? static_cast<float>(config_.rings - 1) * config_.ringInterval + config_.lifetime
          : 0.0f;
  const float bubbles = config_.bubbles > 0 ? config_.bubbleSeconds + config_.bubbleLifetime : 0.0f;
  return std::max(rings, bubbles);
}

float FoamRings::RadiusAt(float ringAge) const {
  const float t = config_.lifetime > 0 ? Clamp(ringAge / config_.lifetime, 0, 1) : 1.0f;
  const float eased = 1 - (1 - t) * (1 - t);
  return config_.startRadius + (config_.endRadius - config_.startRadius) * eased;
}

// The order of the random draws is part of the result: adding or moving one changes the foam that
// a given seed produces.
void FoamRings::Play(Vec3 centre, uint64_t seed) {
  random_.Seed(seed);
  centre_ = centre;
  age_ = 0;
  playing_ = true;
  phaseA_ = random_.Range(0, 2 * kPi);
  phaseB_ = random_.Range(0, 2 * kPi);
  // One bubble in each equal share of bubbleSeconds, anywhere inside the first ring as it is then.
  const float share = config_.bubbles > 0 ? config_.bubbleSeconds / config_.bubbles : 0.0f;
  for (size_t i = 0; i < bubblePlans_.size(); ++i) {
    BubblePlan& bubble = bubblePlans_[i];
    // With 12 bubbles over 3 seconds a share is 0.25, so bubble 4 starts between 1 and 1.25
    // seconds.
    bubble.start = share * (static_cast<float>(i) + random_.Unit());
    const float angle = random_.Range(0, 2 * kPi);
    // The square root spreads bubbles evenly over the disc's area; without it they would crowd the
    // centre. The first ring starts at age 0, so a bubble's start time is also that ring's age.
    const float distance = 0.75f * RadiusAt(bubble.start) * std::sqrt(random_.Unit());
    bubble.offset = Vec2(std::cos(angle), std::sin(angle)) * distance;
  }
  // Fills the output at age 0, so the foam can be drawn before the first Update.
  Shape();
}

// Leaves age_ where it stopped; Play and Configure reset it. Clearing a vector keeps its capacity,
// so the next Play reuses the storage.
void FoamRings::Clear() {
  playing_ = false;
  shapes_.clear();
  outline_.clear();
  bubbles_.clear();
}

void FoamRings::Update(float dt) {
  // Written as a negation so that a NaN step is rejected along with negative ones.
  if (!playing_ || !(dt >= 0)) return;
  age_ += dt;
  if (age_ >= Duration()) {
    Clear();
    return;
  }
  Shape();
}

void FoamRings::Shape() {
  shapes_.clear();
  outline_.clear();
  bubbles_.clear();
  const FoamRingConfig& c = config_;
  // Every ring has the same wobble (drifting slowly round as the foam ages),
  // so rings of different sizes never cross.
  const float drift = 0.6f * age_;
  for (int i = 0; i < c.rings; ++i) {
    const float ringAge = age_ - static_cast<float>(i) * c.ringInterval;
    // Skips rings not yet started or already finished. It also guards the division below, since a
    // zero lifetime skips every ring.
    if (ringAge < 0 || ringAge >= c.lifetime) continue;
    const float t = ringAge / c.lifetime;
    FoamRingShape& shape = shapes_.emplace_back();
    shape.first = static_cast<int>(outline_.size());
    shape.count = c.segments + 1;
    shape.width = Lerp(c.startWidth, c.endWidth, t);
    const float fading = c.lifetime - c.fadeAfter;
    // With the defaults, a ring aged 4 is (4 - 3) / (5 - 3) = 0.5 of the way to endColour, so its
    // alpha is 0.475.
    shape.colour = ringAge <= c.fadeAfter || !(fading > 0)
                       ? c.startColour
                       : glm::mix(c.startColour, c.endColour, (ringAge - c.fadeAfter) / fading);
    const float radius = RadiusAt(ringAge);
    for (int k = 0; k < c.segments; ++k) {
      const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(c.segments);
      // Whole multiples of the angle make the wave meet itself after a full turn. The weights add
      // up to 1, so `wobble` bounds the swing: radius 2 at 0.06 stays within 1.88 and 2.12. The
      // opposite drift signs turn the two waves against each other, so the outline changes shape
      // as it ages.
      const float wobble = 1 + c.wobble * (0.6f * std::sin(3 * angle + phaseA_ + drift) +
                                           0.4f * std::sin(5 * angle + phaseB_ - drift));
      const float r = radius * wobble;
      outline_.push_back(centre_ + Vec3(std::cos(angle) * r, 0, std::sin(angle) * r));
    }
    // Copies the first point rather than computing it at a full turn, where rounding could leave a
    // small gap.
    outline_.push_back(outline_[static_cast<size_t>(shape.first)]);
  }
  for (const BubblePlan& plan : bubblePlans_) {
    const float bubbleAge = age_ - plan.start;
    if (bubbleAge < 0 || bubbleAge >= c.bubbleLifetime) continue;
    const float t = bubbleAge / c.bubbleLifetime;
    Particle& p = bubbles_.emplace_back();
    // The offset is flat on the water, so its y goes to world z. Height comes straight from the
    // bubble's age.
    p.position = centre_ + Vec3(plan.offset.x, c.bubbleRise * bubbleAge, plan.offset.y);
    p.velocity = Vec3(0, c.bubbleRise, 0);
    p.age = bubbleAge;
    p.lifetime = c.bubbleLifetime;
    // Grows from half size to full size, while the alpha below falls slowly at first: halfway
    // through, the size is 0.75 of bubbleSize and the alpha still 0.75 of its start.
    p.size = c.bubbleSize * (0.5f + 0.5f * t);
    p.colour = c.bubbleColour;
    p.colour.a *= 1 - t * t;
  }
}

}  // namespace swell
