#pragma once
// Component lookups for the UI's per-frame paths. The typed test itself
// (ComponentAs: registered types, no dynamic_cast) is the engine's own, in
// platform/core/game_object.h, and serves GetComponent everywhere.
#include "platform/core/game_object.h"

namespace swell {

template <class T>
T* FindComponent(const GameObject& go) {
  return go.GetComponent<T>();
}

}  // namespace swell
