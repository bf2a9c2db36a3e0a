#pragma once
// Asking the memory system early for what a loop reads a few items later.
// Passes over thousands of scattered objects (tweens' targets, bones,
// physics pairs) wait on memory, not arithmetic; fetching ahead lets those
// waits overlap. A hint only: results never depend on it.
#include <cstddef>

#include "platform/core/object.h"

namespace swell {

// The first `lines` cache lines from `address` on.
inline void PrefetchLines(const void* address, int lines = 1) {
  const char* p = static_cast<const char*>(address);
  for (int i = 0; i < lines; ++i) __builtin_prefetch(p + i * 64);
}

// The handle-table entry a Ref resolves through.
inline void PrefetchHandle(const RefBase& ref) {
  if (ref.slot != 0 && ref.slot < detail::g_handleSlotCount) {
    __builtin_prefetch(&detail::g_handleObjects[ref.slot]);
  }
}

// The first `lines` lines of the object a Ref names, once its handle entry
// is at hand (after PrefetchHandle). No liveness check: a fetch of memory
// that has been freed does no harm, and the caller checks before reading.
inline void PrefetchTarget(const RefBase& ref, int lines) {
  if (ref.slot != 0 && ref.slot < detail::g_handleSlotCount) {
    if (const Object* object = detail::g_handleObjects[ref.slot]) PrefetchLines(object, lines);
  }
}

}  // namespace swell
