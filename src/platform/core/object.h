#pragma once
// Base of every engine object (scene objects, components, data assets) and the
// weak handle `Ref<T>` through which everything else refers to them.
//
// A Ref is a slot index plus a generation: it reads as absent (`if (ref)` is
// false) as soon as its target has been destroyed, so handlers may destroy
// objects while others still hold references to them.
#include <cstdint>
#include <string>
#include <type_traits>

namespace swell {

struct TypeInfo;
class FieldVisitor;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Creation counter: unique, and the same for the same sequence of creations
  // in every run, so it can order things deterministically.
  uint64_t InstanceId() const { return instanceId_; }
  // The registered type of this object (falls back to a placeholder for unregistered types).
  // Looked up once per object, then kept: component lookups read it on every call.
  const TypeInfo& Type() const { return type_ != nullptr ? *type_ : LookUpType(); }

  uint32_t HandleSlot() const { return slot_; }
  uint32_t HandleGeneration() const { return generation_; }

 private:
  friend class TypeRegistry;  // its factories fill in type_
  const TypeInfo& LookUpType() const;

  uint64_t instanceId_;
  uint32_t slot_;
  uint32_t generation_;
  mutable const TypeInfo* type_ = nullptr;
};

namespace detail {
// The handle table: the live object in each slot (null while the slot is
// free), kept in step by Object's constructor and destructor. A slot's
// generation lives in its object, so the table is a plain array of
// pointers: half the memory of pointer-and-generation pairs, and a lookup
// reads only the object that the caller is about to use anyway.
extern Object* const* g_handleObjects;
extern uint32_t g_handleSlotCount;
}  // namespace detail

// Resolves a (slot, generation) pair; nullptr once the object is gone (its
// slot is empty, or holds a later object with a later generation).
// Inline: every Ref dereference goes through it.
inline Object* ResolveHandle(uint32_t slot, uint32_t generation) {
  if (slot >= detail::g_handleSlotCount) return nullptr;
  Object* object = detail::g_handleObjects[slot];
  return object != nullptr && object->HandleGeneration() == generation ? object : nullptr;
}

// Untyped handle: used by the field machinery, which does not know the target type.
struct RefBase {
  uint32_t slot = 0;
  uint32_t generation = 0;

  Object* GetObject() const { return slot == 0 ? nullptr : ResolveHandle(slot, generation); }
  void SetObject(const Object* o) {
    slot = o != nullptr ? o->HandleSlot() : 0;
    generation = o != nullptr ? o->HandleGeneration() : 0;
  }
  // True when the handle was set to something (even if that is gone by now).
  bool IsAssigned() const { return slot != 0; }
  friend bool operator==(const RefBase& a, const RefBase& b) {
    return a.slot == b.slot && a.generation == b.generation;
  }
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) { SetObject(target); }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) {
    slot = other.slot;
    generation = other.generation;
  }

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  Ref& operator=(const T* target) {
    SetObject(target);
    return *this;
  }
};

}  // namespace swell
