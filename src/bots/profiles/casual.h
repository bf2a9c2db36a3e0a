#pragma once
// The casual player: looks 8 units ahead, decides what to do ten times a
// second, and its finger follows each decision 0.3 to 0.5 s later, landing a
// little off the line it meant. It keeps to its line unless something is in
// the way (an obstacle, a gap, water) or it sees it landed where something
// is, goes for a coin or an item only when it is on its way (within 0.75
// units of its line), and lets about a third of those go by. Every draw
// comes from the race's seed.
#include <cstdint>
#include <deque>

#include "bots/bot_lookahead.h"
#include "bots/profiles/player_model.h"

namespace swell {

// A small seeded generator (splitmix64): the same numbers on every platform.
class ModelRandom {
 public:
  explicit ModelRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [lo, hi).
  double Uniform(double lo, double hi);
  // Normal with mean 0 and the given spread.
  double Normal(double spread);

 private:
  uint64_t state_;
};

class CasualModel final : public PlayerModel {
 public:
  static constexpr float SIGHT = 8;
  static constexpr double MIN_REACTION_SECOND = 0.3;
  static constexpr double MAX_REACTION_SECOND = 0.5;
  static constexpr int DECISION_FRAMES = 6;
  static constexpr float ON_THE_WAY = 0.75f;
  static constexpr double MISS_RATE = 0.35;
  static constexpr double AIM_ERROR = 0.2;
  // How fast the finger moves, in course units per second.
  static constexpr float FINGER_SPEED = 8;

  explicit CasualModel(uint64_t seed);
  float Aim(const SteerView& view) override;

 private:
  struct Decision {
    double due;  // race time at which the finger starts to follow it
    float offset;
  };
  float Line(const SteerView& view) const;
  float Decide(const SteerView& view);

  ModelRandom random_;
  SteeringProbes probes_;
  std::deque<Decision> pending_;
  float goal_ = 0;    // the line the finger is heading for
  float finger_ = 0;  // where the finger is
  double lastDue_ = 0;
  float ignorePickupsUntilZ_ = -1e9f;
  bool chasing_ = false;  // going for a pickup it decided to take
};

}  // namespace swell
