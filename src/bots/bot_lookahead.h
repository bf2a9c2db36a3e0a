#pragma once
// What a bot sees ahead at one sideways place of its course: the first
// course object on the layer "Default" a runner there would touch, and
// whether there is ground under it for the next few units.
#include <array>
#include <span>

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace swell {

enum class AheadKind { Nothing, Obstacle, Coin, Item, FeetItem };

// How far ahead of the runner the sharp bot looks, in units along +z.
inline constexpr float kFullSight = 9;
// The sideways offsets a bot steers to, either side of the course's centre line.
inline constexpr float kSteeringRange = 2.5f;
// The offsets a bot chooses between: one every kCandidateStep across the steering range.
inline constexpr float kCandidateStep = 0.25f;
inline constexpr int kCandidateCount = static_cast<int>(2 * kSteeringRange / kCandidateStep) + 1;
// Ground is looked for this many whole units ahead.
inline constexpr int kGroundUnitsAhead = 5;

// A bot's probes of its course, kept from frame to frame so that looking
// ahead allocates nothing.
struct SteeringProbes {
  CastArea ahead;   // pickups and obstacles ahead of every candidate offset
  CastArea ground;  // the ground under every candidate offset
};

// The candidate offsets, nearest to `wanted` first (of two equally near, the left one).
std::array<float, kCandidateCount> OffsetsNearest(float wanted);

// Gathers what the look-ahead from `at` can meet between world x `minX` and
// `maxX`, up to `sight` units ahead.
void GatherAhead(CastArea& area, Vec3 at, float minX, float maxX, float sight = kFullSight);
// From a runner standing at `at`, looking along +z at each world x of `xs`
// (kinds[i] for xs[i]) up to `sight` units, through an area gathered for `at`
// and a range that holds them. With `obstacleAhead` (one per x), how far
// ahead of the runner an obstacle's kind was met (`sight` for the others).
void LookAheadRow(const CastArea& area, Vec3 at, std::span<const float> xs,
                  std::span<AheadKind> kinds, float sight = kFullSight,
                  std::span<float> obstacleAhead = {});

// The most whole units ahead a ground probe looks.
inline constexpr int kMaxGroundUnits = 12;

// Gathers the "Terrain" ground under every offset of the steering range
// around `centreX`, `units` ahead of `at`.
void GatherGround(CastArea& ground, Vec3 at, float centreX, int units = kGroundUnitsAhead);
// How many whole units ahead of `at` (up to `units`, at most kMaxGroundUnits)
// there is ground under both feet of a runner at world x `x`, unit 0
// included; -1 for none under it now.
int GroundUnits(const CastArea& ground, Vec3 at, float x, int units = kGroundUnitsAhead);

}  // namespace swell
