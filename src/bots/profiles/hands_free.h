#pragma once
// The player who taps to start and then watches: never steers, so the runner
// runs its starting line to the end, whatever lies on it.
#include "bots/profiles/player_model.h"

namespace swell {

class HandsFreeModel final : public PlayerModel {
 public:
  bool Steers() const override { return false; }
  float Aim(const SteerView&) override { return 0; }
};

}  // namespace swell
