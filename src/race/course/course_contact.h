#pragma once
// How course objects read a trigger contact: the runner behind the touching
// volume (none for any other volume), and whether it is the player's own
// runner, which alone earns money, hears course sounds and vibrates.
#include "platform/physics/collider.h"
#include "race/runner/my_player.h"

namespace swell {

inline Player* RunnerOf(const Collider& other) {
  return other.gameObject().GetComponent<Player>();
}

inline bool IsMyPlayer(const Player& runner) {
  return dynamic_cast<const MyPlayer*>(&runner) != nullptr;
}

}  // namespace swell
