#include "platform/core/object.h"

#include <cassert>
#include <vector>

#include "platform/core/type_registry.h"

namespace swell {

namespace {
struct HandleTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
  uint64_t nextInstanceId = 1;
};
HandleTable& Table() {
  static HandleTable t;
  return t;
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

Object* ResolveHandle(uint32_t slot, uint32_t generation) {
  const auto& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const auto& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

const TypeInfo& Object::Type() const {
  if (type_ == nullptr) type_ = &TypeRegistry::Get().TypeOfObject(*this);
  return *type_;
}

}  // namespace swell
