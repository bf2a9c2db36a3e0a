#pragma once
// Include in the one file per library that registers its classes.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace swell {

template <class T>
uint8_t TypeRegistry::HooksOf() {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    // A hook counts when some class between Behaviour and T overrides it.
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) hooks |= kHookStart;
    if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks |= kHookLateUpdate;
    return hooks;
  } else {
    return 0;
  }
}

// Registers the engine core's own classes (GameObject, Transform, Behaviour, ...).
void RegisterCoreTypes();

}  // namespace swell
