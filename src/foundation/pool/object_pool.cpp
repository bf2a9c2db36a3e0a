/*
 * Keeps released copies of a template on a stack and reuses them before making more. Create()
 * takes from PopLive(), falls back on Copy() and then wakes the object; Release() puts it to sleep
 * and pushes it. Preloading is Copy() followed by Release(), at once or spread over timer waits.
 * Entries are references that read as null once their object is destroyed, so users of the stack
 * test them first.
 */
#include "foundation/pool/object_pool.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/tween/timers.h"

namespace swell {

// The copy takes the template's current position and rotation. It is returned neither woken nor
// asleep: Create() calls Init() on it, PreloadOne() passes it to Release().
PoolableBehaviour* ObjectPool::Copy() {
  PoolableBehaviour* original = original_.Get();
  if (original == nullptr) {
    Log::Error("ObjectPool: no original is set (or it was destroyed); nothing was created.");
    return nullptr;
  }
  const Transform& at = original->transform();
  GameObject& copy = Instantiate(original->gameObject(), at.position(), at.rotation());
  auto* poolable = copy.GetComponent<PoolableBehaviour>();
  if (poolable == nullptr) return nullptr;  // unreachable: the copy carries the original's class
  poolable->SetPool(this);
  return poolable;
}

PoolableBehaviour* ObjectPool::PopLive() {
  // Dead entries are discarded on the way: a stack of A and then a destroyed B yields A and ends
  // up empty.
  while (!pool_.empty()) {
    PoolableBehaviour* top = pool_.back().Get();
    pool_.pop_back();
    if (top != nullptr) return top;
  }
  return nullptr;
}

Component* ObjectPool::Create() {
  PoolableBehaviour* obj = PopLive();
  if (obj == nullptr) obj = Copy();
  if (obj == nullptr) return nullptr;
  obj->Init();
  return obj;
}

void ObjectPool::Release(PoolableBehaviour* obj) {
  if (obj == nullptr) return;
  obj->Sleep();
  pool_.emplace_back(obj);
}

int ObjectPool::GetPoolCount() const {
  int n = 0;
  for (const auto& entry : pool_) {
    if (entry) ++n;
  }
  return n;
}

void ObjectPool::Destroy(int count) {
  for (int i = 0; i < count; ++i) {
    PoolableBehaviour* obj = PopLive();
    if (obj == nullptr) return;
    // Qualified because the member Destroy(int) hides the free function of the same name.
    swell::Destroy(&obj->gameObject());
  }
}

void ObjectPool::DestroyAll() {
  for (auto it = pool_.rbegin(); it != pool_.rend(); ++it) {
    if (PoolableBehaviour* obj = it->Get()) swell::Destroy(&obj->gameObject());
  }
  pool_.clear();
}

void ObjectPool::PreloadOne() {
  if (PoolableBehaviour* obj = Copy()) Release(obj);
}

void ObjectPool::Preload(int count, float duration) {
  if (count <= 0) return;
  if (Approximately(duration, 0.0f)) {
    for (int i = 0; i < count; ++i) PreloadOne();
    return;
  }
  // Four objects over 0.5 s give 125 ms: one now, the others after about 125, 250 and 375 ms. A
  // thousand over 0.5 s give about half a millisecond, which is cut to 0.
  const float intervalMs = duration / static_cast<float>(count) * 1000.0f;
  const int interval = static_cast<int>(std::trunc(intervalMs));
  PreloadOne();
  PreloadRest(count - 1, interval);
}

void ObjectPool::PreloadRest(int remaining, int intervalMs) {
  if (remaining <= 0) return;
  if (intervalMs <= 0) {
    // Waits of 0 ms are over at once: the rest is made within the call.
    for (int i = 0; i < remaining; ++i) PreloadOne();
    return;
  }
  // The chain stops quietly if the pool is destroyed meanwhile.
  Ref<ObjectPool> self(this);
  // Each step makes one object and schedules the next with one fewer remaining, so a chain has a
  // single wait pending at a time.
  Timers::Wait(intervalMs, [self, remaining, intervalMs] {
    if (ObjectPool* pool = self.Get()) {
      pool->PreloadOne();
      pool->PreloadRest(remaining - 1, intervalMs);
    }
  });
}

}  // namespace swell
