#include "platform/core/object.h"

#include <cassert>
#include <vector>

#include "platform/core/type_registry.h"

namespace swell {

namespace detail {
const HandleSlot* g_handleSlots = nullptr;
uint32_t g_handleSlotCount = 0;
}  // namespace detail

namespace {
struct HandleTable {
  std::vector<detail::HandleSlot> slots{detail::HandleSlot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
  uint64_t nextInstanceId = 1;
};
HandleTable& Table() {
  static HandleTable t;
  return t;
}
void Publish(const HandleTable& t) {
  detail::g_handleSlots = t.slots.data();
  detail::g_handleSlotCount = static_cast<uint32_t>(t.slots.size());
}
}  // namespace

Object::Object() {
  auto& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    // Every slot may come back to the free list: room for all of them now, so
    // that destroying an object (often mid-race) never grows the list.
    if (t.free.capacity() < t.slots.capacity()) t.free.reserve(t.slots.capacity());
    Publish(t);
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  auto& t = Table();
  auto& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(slot_);
}

const TypeInfo& Object::LookUpType() const {
  type_ = &TypeRegistry::Get().TypeOfObject(*this);
  return *type_;
}

}  // namespace swell
