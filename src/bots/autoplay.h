#pragma once
// The headless demo's player: taps "tap to play", then steers with a finger
// drag through the touch input, weaving gently around the middle of its
// course and around the gaps and edges it sees coming, and reports the
// level's result.
#include "bots/race_watcher.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace swell {

class Engine;
class InputSystem;
class MyPlayer;

// The bot's probes of its course, kept from frame to frame so that looking
// ahead allocates nothing.
struct SteeringProbes {
  CastArea ahead;   // pickups and obstacles ahead of every candidate offset
  CastArea ground;  // the ground under every candidate offset
};

class AutoplayBot {
 public:
  // Pushes this frame's touches (called by the input service before each frame).
  void Drive(InputSystem& input);
  // Watches the level's phases; true once the run should stop (1 s after the result).
  bool Finished() const { return watcher_.Finished(); }
  RaceSummary Summary() const { return watcher_.Summary(); }

 private:
  enum class Stage { TapDown, TapUp, WaitStart, Steering, Done };
  Stage stage_ = Stage::TapDown;
  int framesInStage_ = 0;
  bool touching_ = false;
  RaceWatcher watcher_;
  Ref<MyPlayer> runner_;  // found once the race is on
  float startTouchX_ = 0;
  float aim_ = 0;  // the offset last decided on, held until the next decision
  SteeringProbes probes_;
};

// The sideways offset (from the course's centre line `centreX`) for a runner
// at `at`: of the offsets with "Terrain" ground under it and over the next
// few units, ranked by what lies ahead in them (a feet item, another item, a
// coin, nothing in the way; an obstacle only when every one has one), the one
// nearest to `wanted`. Without ground all the way, the nearest offset with
// ground counts, the nearer ground first.
float SteeringOffset(SteeringProbes& probes, Vec3 at, float centreX, float wanted);

}  // namespace swell
