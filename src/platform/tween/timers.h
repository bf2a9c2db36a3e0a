#pragma once
// Real-time waits that resume on the main thread, inside the frame loop (the
// tween phase). Real time is the engine's unscaled clock: the time scale does
// not stretch a wait, and a headless run advances it by its fixed step.
#include <functional>

namespace swell::Timers {

// Runs `then` once `milliseconds` of real time have passed. A wait of 0 (or
// less) is already over: `then` runs within this call.
void Wait(int milliseconds, std::function<void()> then);

// Waits not yet over.
int PendingCount();

}  // namespace swell::Timers
