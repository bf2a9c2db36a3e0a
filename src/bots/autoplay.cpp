#include "bots/autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bots/bot_lookahead.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "race/runner/my_player.h"

namespace swell {

namespace {
// The player's runner moves this far per pixel of drag.
constexpr float kSwipeUnitsPerPixel = 0.01f;
constexpr float kSteeringRange = 2.5f;
constexpr float kCandidateStep = 0.25f;
constexpr float kFootMargin = 0.15f;
constexpr int kLookAheadUnits = 5;
// A decision every third frame, 50 ms at 60 frames per second: the pace of a
// person's steering corrections, and short enough that the runner covers
// well under the ground check's 5 units between decisions.
constexpr int kDecisionFrames = 3;

// The ground rays start this far above the runner and reach this far down.
constexpr float kGroundRayHeight = 3;
constexpr float kGroundRayLength = 6;

// How many whole units ahead of `at` (up to kLookAheadUnits) there is ground
// under both feet of a runner at world x `x`, unit 0 included; -1 for none
// under it now. One row of rays, both feet at every unit.
LayerMask TerrainLayer() {
  static const LayerMask terrain = LayerMask::GetMask({"Terrain"});
  return terrain;
}

int GroundUnits(const CastArea& ground, Vec3 at, float x) {
  constexpr size_t kRays = 2 * (kLookAheadUnits + 1);
  std::array<CastQuery, kRays> rays;
  rays.fill({Vec3(0), Vec3(0, -1, 0), kGroundRayLength, 0, TerrainLayer()});
  for (int d = 0; d <= kLookAheadUnits; ++d) {
    const float z = at.z + static_cast<float>(d);
    rays[static_cast<size_t>(2 * d)].origin = Vec3(x - kFootMargin, at.y + kGroundRayHeight, z);
    rays[static_cast<size_t>(2 * d + 1)].origin = Vec3(x + kFootMargin, at.y + kGroundRayHeight, z);
  }
  std::array<bool, kRays> hits;
  ground.CastHits(rays, hits);
  int units = 0;
  while (units <= kLookAheadUnits && hits[static_cast<size_t>(2 * units)] &&
         hits[static_cast<size_t>(2 * units + 1)]) {
    ++units;
  }
  return units - 1;
}

void GatherGround(CastArea& ground, Vec3 at, float centreX) {
  // Room around the rays, so that rounding never leaves the area.
  constexpr float kRoom = 0.01f;
  const float side = kSteeringRange + kFootMargin + kRoom;
  const float top = at.y + kGroundRayHeight;
  ground.Gather(
      Vec3(centreX - side, top - kGroundRayLength - kRoom, at.z - kRoom),
      Vec3(centreX + side, top + kRoom, at.z + static_cast<float>(kLookAheadUnits) + kRoom),
      TerrainLayer());
}
}  // namespace

float SteeringOffset(SteeringProbes& probes, Vec3 at, float centreX, float wanted) {
  constexpr int kSteps = static_cast<int>(2 * kSteeringRange / kCandidateStep) + 1;
  // Candidates nearest to the wanted offset first, so the usual case (the way
  // ahead is clear) costs one candidate's probes.
  std::array<float, kSteps> candidates{};
  for (int i = 0; i < kSteps; ++i) {
    candidates[static_cast<size_t>(i)] = -kSteeringRange + static_cast<float>(i) * kCandidateStep;
  }
  // Equally near candidates: the left one first. std::sort needs no buffer.
  std::sort(candidates.begin(), candidates.end(), [wanted](float a, float b) {
    const float da = std::fabs(a - wanted), db = std::fabs(b - wanted);
    return da < db || (da == db && a < b);
  });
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
      if (fits && groundAhead(i, kLookAheadUnits)) return candidates[i];
    }
  }
  // Otherwise the nearest with ground, the nearer ground counting first.
  for (int horizon = kLookAheadUnits; horizon >= 0; --horizon) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (groundAhead(i, horizon)) return candidates[i];
    }
  }
  return wanted;
}

void AutoplayBot::Drive(InputSystem& input) {
  const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
  const double now = Time::unscaledTime();
  watcher_.Watch();
  ++framesInStage_;
  switch (stage_) {
    case Stage::TapDown:
      // Give the scene a few frames to settle before tapping.
      if (framesInStage_ < 5) break;
      input.TouchDown(centre);
      stage_ = Stage::TapUp;
      framesInStage_ = 0;
      break;
    case Stage::TapUp:
      input.TouchUp(centre);
      stage_ = Stage::WaitStart;
      framesInStage_ = 0;
      break;
    case Stage::WaitStart:
      if (watcher_.Started()) {
        input.TouchDown(centre);
        touching_ = true;
        startTouchX_ = centre.x;
        stage_ = Stage::Steering;
        framesInStage_ = 0;
      }
      break;
    case Stage::Steering: {
      if (watcher_.Ended()) {
        input.TouchUp(centre);
        touching_ = false;
        stage_ = Stage::Done;
        break;
      }
      // A slow weave of 1.2 units either side (120 px of drag), period 4 s,
      // bent towards pickups and around obstacles, gaps and water ahead.
      // Like a person, the bot decides every kDecisionFrames frames (what
      // lies ahead and the ground under the chosen line) and in between
      // keeps its finger where it last decided.
      if (!runner_) runner_ = FindObjectOfType<MyPlayer>();
      if (framesInStage_ % kDecisionFrames == 1) {
        const double t = now - watcher_.StartTime();
        aim_ = 1.2f * static_cast<float>(std::sin(t * 2 * 3.14159265 / 4.0));
        if (const MyPlayer* runner = runner_.Get()) {
          aim_ = SteeringOffset(probes_, runner->transform().position(), runner->InitPosX(), aim_);
        }
      }
      input.TouchMove(Vec2(startTouchX_ + aim_ / kSwipeUnitsPerPixel, centre.y));
      break;
    }
    case Stage::Done:
      break;
  }
}

}  // namespace swell
