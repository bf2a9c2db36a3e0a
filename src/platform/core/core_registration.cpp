#include "platform/core/game_object.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterCoreTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Object>("Object");
  r.Add<GameObject, Object>("GameObject");
  r.Add<Component, Object>("Component");
  r.Add<Transform, Component>("Transform");
  r.Add<Behaviour, Component>("Behaviour");
}

}  // namespace swell
