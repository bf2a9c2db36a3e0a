#include "skins/skins_types.h"

#include "platform/core/registration.h"
#include "skins/records/skin.h"

namespace swell {

void RegisterSkinsTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Skin, Asset>("Skin");
  r.Add<Skins, Asset>("Skins");
  r.AddEnum<SkinID>();
}

}  // namespace swell
