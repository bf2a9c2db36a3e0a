#pragma once
// Trigger enter and exit events by diffing touching pairs from one step to the
// next (internal header). Pairs are keyed by collider slot index, never by address.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace swell::physics_detail {

class TriggerTracker {
 public:
  // The pair lists keep their room from step to step; they start at a busy
  // step's size so that steady steps never allocate.
  TriggerTracker() {
    for (auto* list : {&previous_, &current_, &entered_, &exited_}) list->reserve(256);
  }
  // Slot pairs (lower slot first) of manifolds that touch (a contact at distance
  // <= 0) and involve at least one object without contact response. Objects
  // carry their collider slot in their user index; -1 means no collider.
  void Update(btDispatcher& dispatcher);
  // Forgets every pair of a collider that left the world, so it reports again
  // when it comes back.
  void Forget(uint32_t slot);

  const std::vector<uint64_t>& Entered() const { return entered_; }
  const std::vector<uint64_t>& Exited() const { return exited_; }

  static uint32_t Low(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
  static uint32_t High(uint64_t key) { return static_cast<uint32_t>(key); }

 private:
  std::vector<uint64_t> previous_;
  std::vector<uint64_t> current_;
  std::vector<uint64_t> entered_;
  std::vector<uint64_t> exited_;
};

}  // namespace swell::physics_detail
