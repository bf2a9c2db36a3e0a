/*
 * Fills the type registry with the core classes, each base ahead of the classes derived from it,
 * and describes the fields that Sprite exposes by name.
 */
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/sprite.h"

namespace swell {

void RegisterCoreTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Object>("Object");
  r.Add<GameObject, Object>("GameObject");
  r.Add<Component, Object>("Component");
  r.Add<Transform, Component>("Transform");
  r.Add<Behaviour, Component>("Behaviour");
  r.Add<Asset, Object>("Asset");
  r.Add<Sprite, Asset>("Sprite");
}

void Sprite::Describe(TypeBuilder<Sprite>& t) {
  t.Field("color", &Sprite::color).Field("image", &Sprite::image);
}

}  // namespace swell
