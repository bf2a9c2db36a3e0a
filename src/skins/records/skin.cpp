/*
 * Binds data field names to the members of both asset types; the key "template" maps to template_
 * because the bare word is a C++ keyword.
 */
#include "skins/records/skin.h"

#include "platform/core/type_registry.h"

namespace swell {

void Skin::Describe(TypeBuilder<Skin>& t) {
  t.Field("id", &Skin::id)
      .Field("name", &Skin::name)
      .Field("price", &Skin::price)
      .Field("sprite", &Skin::sprite)
      .Field("template", &Skin::template_);
}

void Skins::Describe(TypeBuilder<Skins>& t) {
  t.Field("data", &Skins::data);
}

}  // namespace swell
