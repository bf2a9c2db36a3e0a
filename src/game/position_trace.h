#pragma once
// --trace-positions K: every K frames, one "runner.pos" trace event per
// runner (object name, x, y, z), in the order the runners were created.
// Installed only when asked for, so a normal run pays nothing for it.
#include "platform/core/engine.h"

namespace swell {

class PositionTracer final : public EngineSystem {
 public:
  explicit PositionTracer(int everyFrames) : everyFrames_(everyFrames) {}
  void OnPhase(FramePhase phase) override;

 private:
  int everyFrames_;
  int frames_ = 0;
};

}  // namespace swell
