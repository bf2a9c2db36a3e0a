#include "platform/core/object.h"

#include <cassert>
#include <vector>

#include "platform/core/type_registry.h"

namespace swell {

namespace detail {
Object* const* g_handleObjects = nullptr;
uint32_t g_handleSlotCount = 0;
}  // namespace detail

namespace {
struct HandleTable {
  std::vector<Object*> objects{nullptr};  // slot 0 is the null handle
  // The generation the slot's next object gets: one more each time an object leaves it.
  std::vector<uint32_t> generations{1};
  std::vector<uint32_t> free;
  uint64_t nextInstanceId = 1;
};
HandleTable& Table() {
  static HandleTable t;
  return t;
}
void Publish(const HandleTable& t) {
  detail::g_handleObjects = t.objects.data();
  detail::g_handleSlotCount = static_cast<uint32_t>(t.objects.size());
}
}  // namespace

Object::Object() {
  auto& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.objects.size());
    t.objects.push_back(nullptr);
    t.generations.push_back(1);
    // Every slot may come back to the free list: room for all of them now, so
    // that destroying an object (often mid-race) never grows the list.
    if (t.free.capacity() < t.objects.capacity()) t.free.reserve(t.objects.capacity());
    Publish(t);
  }
  t.objects[slot_] = this;
  generation_ = t.generations[slot_];
}

Object::~Object() {
  auto& t = Table();
  t.objects[slot_] = nullptr;
  ++t.generations[slot_];
  t.free.push_back(slot_);
}

const TypeInfo& Object::LookUpType() const {
  type_ = &TypeRegistry::Get().TypeOfObject(*this);
  return *type_;
}

}  // namespace swell
