#include "bots/profiles/sharp.h"

#include <array>
#include <cmath>

#include "race/runner/my_player.h"

namespace swell {

namespace {
// A decision every third frame, 50 ms at 60 frames per second: the pace of a
// person's steering corrections, and short enough that the runner covers
// well under the ground check's 5 units between decisions.
constexpr int kDecisionFrames = 3;
}  // namespace

float SteeringOffset(SteeringProbes& probes, Vec3 at, float centreX, float wanted) {
  constexpr int kSteps = kCandidateCount;
  // Candidates nearest to the wanted offset first, so the usual case (the way
  // ahead is clear) costs one candidate's probes.
  const std::array<float, kSteps> candidates = OffsetsNearest(wanted);
  std::array<float, kSteps> xs{};
  for (size_t i = 0; i < candidates.size(); ++i) xs[i] = centreX + candidates[i];
  std::array<AheadKind, kSteps> ahead{};
  GatherAhead(probes.ahead, at, centreX - kSteeringRange, centreX + kSteeringRange);
  LookAheadRow(probes.ahead, at, xs, ahead);
  GatherGround(probes.ground, at, centreX);
  // Each candidate's ground is looked at once, when first asked about.
  constexpr int kUnknown = -2;
  std::array<int, kSteps> groundUnits;
  groundUnits.fill(kUnknown);
  auto groundAhead = [&](size_t i, int horizon) {
    if (groundUnits[i] == kUnknown) {
      groundUnits[i] = GroundUnits(probes.ground, at, centreX + candidates[i]);
    }
    return groundUnits[i] >= horizon;
  };
  // The candidates with ground all the way are ranked: a feet item ahead,
  // another item, a coin, nothing in the way.
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      const AheadKind kind = ahead[i];
      const bool fits =
          (pass == 0 && kind == AheadKind::FeetItem) || (pass == 1 && kind == AheadKind::Item) ||
          (pass == 2 && kind == AheadKind::Coin) || (pass == 3 && kind != AheadKind::Obstacle);
      if (fits && groundAhead(i, kGroundUnitsAhead)) return candidates[i];
    }
  }
  // Otherwise the nearest with ground, the nearer ground counting first.
  for (int horizon = kGroundUnitsAhead; horizon >= 0; --horizon) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (groundAhead(i, horizon)) return candidates[i];
    }
  }
  return wanted;
}

float SharpModel::Aim(const SteerView& view) {
  if (view.frame % kDecisionFrames == 1) {
    aim_ = 1.2f * static_cast<float>(std::sin(view.raceTime * 2 * 3.14159265 / 4.0));
    if (const MyPlayer* runner = view.runner) {
      aim_ = SteeringOffset(probes_, runner->transform().position(), runner->InitPosX(), aim_);
    }
  }
  return aim_;
}

}  // namespace swell
