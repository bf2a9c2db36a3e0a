/*
 * Passes positive waits to the tween system, which holds and counts them down; no state is kept
 * here.
 */
#include "platform/tween/timers.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace swell::Timers {

void Wait(int milliseconds, std::function<void()> then) {
  if (milliseconds <= 0) {
    if (then) then();
    return;
  }
  // Installs the system if an engine exists; PendingCount only looks it up.
  TweenSystem* s = EnsureTweenSystem();
  if (s == nullptr) {
    Log::Error("Timers: no engine is running; the wait was dropped.");
    return;
  }
  s->AddTimer(milliseconds, std::move(then));
}

int PendingCount() {
  TweenSystem* s = FindSystem<TweenSystem>();
  return s != nullptr ? static_cast<int>(s->TimerCount()) : 0;
}

}  // namespace swell::Timers
