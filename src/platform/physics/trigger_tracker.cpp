/*
 * Turns Bullet's contact manifolds into lists of trigger pairs that began or stopped touching.
 * Update gathers the pairs touching now as sorted keys and compares them with those kept from the
 * call before; Forget drops a slot from that memory.
 */
#include "platform/physics/detail/trigger_tracker.h"

#include <algorithm>
#include <iterator>

namespace swell::physics_detail {
namespace {

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    // A manifold can hold points that are still apart, so its existence alone proves no touch.
    if (manifold.getContactPoint(i).getDistance() <= 0) return true;
  }
  return false;
}

}  // namespace

void TriggerTracker::Update(btDispatcher& dispatcher) {
  current_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (a->hasContactResponse() && b->hasContactResponse()) continue;
    const int slotA = a->getUserIndex();
    const int slotB = b->getUserIndex();
    // A negative index names no collider slot and would spoil the packed key.
    if (slotA < 0 || slotB < 0 || !Touching(*manifold)) continue;
    const auto lo = static_cast<uint64_t>(std::min(slotA, slotB));
    const auto hi = static_cast<uint64_t>(std::max(slotA, slotB));
    // Lower slot in the high half, so slots 7 and 3 give the same key in either order.
    current_.push_back(lo << 32 | hi);
  }
  // set_difference needs both lists sorted, and a pair may have several manifolds.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  entered_.clear();
  exited_.clear();
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(entered_));
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(exited_));
  previous_.swap(current_);
}

// A forgotten pair yields no exit, and counts as entering if the slot touches again. Erasing keeps
// the order Update relies on.
void TriggerTracker::Forget(uint32_t slot) {
  const auto involves = [slot](uint64_t key) { return Low(key) == slot || High(key) == slot; };
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
}

}  // namespace swell::physics_detail
