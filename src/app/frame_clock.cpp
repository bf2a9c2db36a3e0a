/*
 * Measures each frame from Begin to End, which must be called in pairs.
 */
#include "app/frame_clock.h"

namespace swell {

void FrameClock::Begin() {
  if (!StartupTimings::Enabled()) return;
  if (first_) firstFrame_.emplace(StartupPhase::FirstFrame);
  start_ = std::chrono::steady_clock::now();
}

void FrameClock::End() {
  if (!StartupTimings::Enabled()) return;
  StartupTimings::RecordFrame(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  if (first_) {
    // Destroys the FirstFrame scope before start-up is closed.
    firstFrame_.reset();
    StartupTimings::EndStartup();
    first_ = false;
  }
}

}  // namespace swell
