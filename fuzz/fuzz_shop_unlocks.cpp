// The shop's stored unlock lists against its catalogue: any stored text under
// the flags key loads as a list or an error, and the count of what it unlocks
// keeps its promises: complete exactly when every catalogue skin is listed,
// never more unlocked skins than the catalogue has, and one list entry is one
// of unlocked, repeated or unknown.
//
// Input: the first byte is the catalogue size (1 to 32 skins, ids 0 up), the
// rest the stored text (Base64 of an MS-NRBF list, as a save holds it).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/save/save_util_t.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/store/current_store.h"
#include "skins/records/skin_id_storage.h"
#include "skins/shop/unlock_count.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  if (size == 0) return 0;
  LogCapture quiet;
  ScopedStore store;
  std::vector<SkinID> catalogue;
  for (int i = 0; i < 1 + data[0] % 32; ++i) catalogue.push_back(static_cast<SkinID>(i));
  Store::Current().SetString("HeadSkinFlags",
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  auto loaded = SaveUtilT<SkinID>::LoadList("HeadSkinFlags", {SkinID{}});
  if (!loaded.Ok()) return 0;
  const std::vector<SkinID> unlocks = std::move(loaded).Value();
  const UnlockCount count = CountUnlocks(unlocks, catalogue);
  FUZZ_CHECK(count.unlocked + count.repeated + count.unknown == static_cast<int>(unlocks.size()));
  FUZZ_CHECK(count.unlocked <= count.catalogue);
  const bool everyListed = std::all_of(catalogue.begin(), catalogue.end(), [&](SkinID id) {
    return std::find(unlocks.begin(), unlocks.end(), id) != unlocks.end();
  });
  FUZZ_CHECK(count.AllUnlocked() == everyListed);
  // What it writes back is the same list.
  SaveUtilT<SkinID>::SaveList("HeadSkinFlags", unlocks);
  auto again = SaveUtilT<SkinID>::LoadList("HeadSkinFlags", {});
  FUZZ_CHECK(again.Ok() && again.Value() == unlocks);
  return 0;
}
