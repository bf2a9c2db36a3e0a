#pragma once
// Times the frames of a run for --timings: the first frame closes the
// start-up split, every frame feeds the frame statistics. With timings off it
// does nothing; its times never reach the game or the trace.
#include <chrono>
#include <optional>

#include "platform/core/startup_timings.h"

namespace swell {

class FrameClock {
 public:
  // Before the frame's work.
  void Begin();
  // Once the frame is out (presented, for a window).
  void End();

 private:
  std::chrono::steady_clock::time_point start_;
  bool first_ = true;
  std::optional<StartupTimings::Scope> firstFrame_;
};

}  // namespace swell
