#pragma once
// A player model: how a kind of player steers once the race is on. The race
// bot (AutoplayBot) does the rest as a finger would: the tap on "tap to
// play", the finger put down at the start and the drag to the model's aim.
//
//   hands-free  taps to start and never steers
//   casual      sees 8 units ahead, reacts 0.3 to 0.5 s late, misses some pickups
//   sharp       the demo's bot: weaves, reads 9 units ahead, decides every 50 ms
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace swell {

class MyPlayer;

// What a model is told each frame of the race.
struct SteerView {
  int frame = 0;        // frames since the finger went down at the start (1 on the first)
  double raceTime = 0;  // seconds since the start
  const MyPlayer* runner = nullptr;  // the player's runner (absent in a scene without one)
};

class PlayerModel {
 public:
  virtual ~PlayerModel() = default;
  // False for a model that never touches the screen once the race is on.
  virtual bool Steers() const { return true; }
  // The finger's sideways offset this frame, in course units from the
  // runner's starting line (the drag moves the runner 1 unit per 100 px).
  virtual float Aim(const SteerView& view) = 0;
};

// The profile names, in the order a farm plays them.
std::span<const std::string_view> PlayerModelNames();
// The model of `name` (nullptr for an unknown name). `seed` is the race's
// seed: a model's own randomness comes from it alone.
std::unique_ptr<PlayerModel> MakePlayerModel(std::string_view name, uint64_t seed);
// "hands-free, casual, sharp", for messages.
std::string PlayerModelList();

}  // namespace swell
