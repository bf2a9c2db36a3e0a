#pragma once
// The first object of a live scene with the given name (root or not), or null.
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace swell::testing {

inline GameObject* FindIn(const Scene& scene, std::string_view name) {
  for (const auto& o : scene.objects()) {
    if (o->name() == name) return o.get();
  }
  return nullptr;
}

}  // namespace swell::testing
