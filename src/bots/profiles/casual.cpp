#include "bots/profiles/casual.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/trace.h"
#include "race/runner/my_player.h"

namespace swell {

uint64_t ModelRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double ModelRandom::Uniform(double lo, double hi) {
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

double ModelRandom::Normal(double spread) {
  // Box-Muller; 1 - u keeps the logarithm finite.
  const double u = 1.0 - Uniform(0, 1);
  const double v = Uniform(0, 1);
  return spread * std::sqrt(-2.0 * std::log(u)) * std::cos(2 * 3.14159265358979 * v);
}

namespace {
constexpr int kSteps = kCandidateCount;
// Salt, so that the model's numbers differ from a game stream with the same seed.
constexpr uint64_t kSalt = 0x63617375616Cull;
}  // namespace

CasualModel::CasualModel(uint64_t seed) : random_(seed ^ kSalt) {}

// The line it means to hold: the last decision taken (where it thinks its
// finger will land) or, with none pending, where it sees its runner (a
// knock-down can leave the runner off the finger's line until the finger
// moves again).
float CasualModel::Line(const SteerView& view) const {
  if (!pending_.empty()) return pending_.back().offset;
  if (view.runner != nullptr && finger_ == goal_) {
    return view.runner->transform().position().x - view.runner->InitPosX();
  }
  return goal_;
}

float CasualModel::Decide(const SteerView& view) {
  const float line = Line(view);
  const MyPlayer* runner = view.runner;
  if (runner == nullptr) return line;
  const Vec3 at = runner->transform().position();
  const float centreX = runner->InitPosX();
  // Its own line first, then the offsets nearest to it.
  std::array<float, kSteps + 1> candidates{};
  candidates[0] = line;
  const std::array<float, kSteps> nearest = OffsetsNearest(line);
  std::copy(nearest.begin(), nearest.end(), candidates.begin() + 1);
  std::array<float, kSteps + 1> xs{};
  for (size_t i = 0; i < candidates.size(); ++i) xs[i] = centreX + candidates[i];
  std::array<AheadKind, kSteps + 1> ahead{};
  std::array<float, kSteps + 1> obstacleAt{};
  GatherAhead(probes_.ahead, at, centreX - kSteeringRange, centreX + kSteeringRange, SIGHT);
  LookAheadRow(probes_.ahead, at, xs, ahead, SIGHT, obstacleAt);
  constexpr int kGroundSight = static_cast<int>(SIGHT);
  GatherGround(probes_.ground, at, centreX, kGroundSight);
  std::array<int, kSteps + 1> ground{};
  for (size_t i = 0; i < candidates.size(); ++i) {
    ground[i] = GroundUnits(probes_.ground, at, centreX + candidates[i], kGroundSight);
  }
  const auto clear = [&](size_t i) {
    return ahead[i] != AheadKind::Obstacle && ground[i] >= kGroundSight;
  };
  // A pickup on its way: taken, unless this one is let go by.
  if (at.z >= ignorePickupsUntilZ_) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (std::fabs(candidates[i] - line) > ON_THE_WAY) break;
      const bool pickup = ahead[i] == AheadKind::Coin || ahead[i] == AheadKind::Item ||
                          ahead[i] == AheadKind::FeetItem;
      if (!pickup || !clear(i)) continue;
      if (!chasing_ && random_.Uniform(0, 1) < MISS_RATE) {
        ignorePickupsUntilZ_ = at.z + SIGHT;
        break;
      }
      chasing_ = true;
      return candidates[i];
    }
  }
  chasing_ = false;
  // The nearest line with nothing in the way, its own first.
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (clear(i)) return candidates[i];
  }
  // Something in the way everywhere: of the lines with the most ground ahead,
  // the one whose obstacle is furthest (the nearest such line on a tie).
  for (int horizon = kGroundSight; horizon >= 0; --horizon) {
    size_t best = candidates.size();
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (ground[i] < horizon) continue;
      if (best == candidates.size() || obstacleAt[i] > obstacleAt[best] + 0.5f) best = i;
    }
    if (best < candidates.size()) return candidates[best];
  }
  return line;
}

float CasualModel::Aim(const SteerView& view) {
  if (view.frame % DECISION_FRAMES == 1) {
    const float decided = Decide(view);
    if (decided != Line(view)) {
      const float landed = std::clamp(static_cast<float>(decided + random_.Normal(AIM_ERROR)),
                                      -kSteeringRange, kSteeringRange);
      // Decisions are followed in the order they were taken.
      lastDue_ = std::max(
          lastDue_, view.raceTime + random_.Uniform(MIN_REACTION_SECOND, MAX_REACTION_SECOND));
      pending_.push_back({lastDue_, landed});
      TraceEvent("bot.decide")
          .Num("offset", decided)
          .Num("aim", landed)
          .Num("delay", lastDue_ - view.raceTime);
    }
  }
  while (!pending_.empty() && pending_.front().due <= view.raceTime) {
    goal_ = pending_.front().offset;
    pending_.pop_front();
  }
  constexpr float kStep = FINGER_SPEED / 60.0f;
  finger_ += std::clamp(goal_ - finger_, -kStep, kStep);
  return finger_;
}

}  // namespace swell
