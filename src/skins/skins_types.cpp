#include "skins/skins_types.h"

#include "platform/core/registration.h"
#include "skins/records/skin.h"

namespace swell {

void RegisterSkinsTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Skin, Asset>("Skin");
  r.Add<Skins, Asset>("Skins");
  r.AddEnum<SkinID>({{"A", 1},
                     {"B", 2},
                     {"C", 3},
                     {"D", 4},
                     {"E", 5},
                     {"F", 6},
                     {"G", 7},
                     {"_1", 100},
                     {"_2", 101},
                     {"_3", 102},
                     {"_4", 103}});
}

}  // namespace swell
