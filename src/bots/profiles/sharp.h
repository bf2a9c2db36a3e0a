#pragma once
// The sharp player (the demo's bot): a slow weave of 1.2 units either side of
// the middle, period 4 s, bent towards pickups and around obstacles, gaps and
// water it sees 9 units ahead. Like a person it decides every third frame
// (50 ms) and holds its finger where it last decided in between.
#include "bots/bot_lookahead.h"
#include "bots/profiles/player_model.h"
#include "platform/core/math.h"

namespace swell {

class SharpModel final : public PlayerModel {
 public:
  float Aim(const SteerView& view) override;

 private:
  float aim_ = 0;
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
