#pragma once
// Component lookups for the UI's per-frame paths. They compare registered
// types (a short walk up the base chain) instead of a dynamic_cast per
// component; classes that are not registered still go through dynamic_cast.
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace swell {

template <class T>
T* ComponentAs(Component* c) {
  const TypeInfo& wanted = TypeOf<T>();
  const TypeInfo& type = c->Type();
  if (wanted.registered && type.registered) {
    return type.IsA(wanted) ? static_cast<T*>(c) : nullptr;
  }
  return dynamic_cast<T*>(c);
}

template <class T>
T* FindComponent(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (T* found = ComponentAs<T>(c.get())) return found;
  }
  return nullptr;
}

}  // namespace swell
