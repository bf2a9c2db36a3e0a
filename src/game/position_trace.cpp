/*
 * Counts finished frames and, on each K-th one, writes the position of every Player found.
 */
#include "game/position_trace.h"

#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "race/runner/player.h"

namespace swell {

void PositionTracer::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame) return;
  // The count is raised before the test, so K = 3 first traces at the third frame end. K must not
  // be 0; InstallSystems adds the tracer only for positive values.
  if (++frames_ % everyFrames_ != 0) return;
  for (const Player* runner : FindObjectsOfType<Player>()) {
    const Vec3 p = runner->transform().position();
    TraceEvent("runner.pos")
        .Str("runner", runner->gameObject().name())
        .Num("x", p.x)
        .Num("y", p.y)
        .Num("z", p.z);
  }
}

}  // namespace swell
