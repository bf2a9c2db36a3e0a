// Stored typed values: whatever a save holds under a key (an int, a float or a
// text of any bytes, as a damaged or edited save could), every typed load
// gives a value or an error, and never crashes.
//
// Input: the first byte picks the stored type (int, float, text), the rest is
// the value (four raw bytes for numbers).
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/save/prefs_utility.h"
#include "foundation/save/save_util.h"
#include "foundation/save/save_util_t.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/store/current_store.h"
#include "skins/records/skin_id_storage.h"

namespace {

constexpr const char* kKey = "Stored";

template <class T>
void LoadEveryShape() {
  using namespace swell;
  (void)PrefsUtility::Load<T>(kKey);
  (void)PrefsUtility::LoadList<T>(kKey);
  (void)PrefsUtility::LoadDict<std::string, T>(kKey);
}

// Equal values, NaN included (a stored NaN is still the same value).
bool SameValue(const std::optional<swell::StoreValue>& a,
               const std::optional<swell::StoreValue>& b) {
  if (!a || !b || a->index() != b->index()) return a.has_value() == b.has_value() && !a;
  if (const auto* f = std::get_if<float>(&*a)) {
    return std::memcmp(f, &std::get<float>(*b), sizeof(float)) == 0;
  }
  return *a == *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  if (size == 0) return 0;
  LogCapture quiet;
  ScopedStore store;
  const uint8_t* value = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 3) {
    case 0: {
      int32_t i = 0;
      std::memcpy(&i, value, std::min(length, sizeof i));
      store.Get().SetInt(kKey, i);
      break;
    }
    case 1: {
      float f = 0;
      std::memcpy(&f, value, std::min(length, sizeof f));
      store.Get().SetFloat(kKey, f);
      break;
    }
    default:
      store.Get().SetString(kKey, std::string(reinterpret_cast<const char*>(value), length));
  }
  (void)SaveUtil::LoadBool(kKey);
  (void)SaveUtil::LoadInt(kKey);
  (void)SaveUtil::LoadFloat(kKey);
  (void)SaveUtil::LoadString(kKey);
  (void)PrefsUtility::Load(kKey, int32_t{0});
  (void)PrefsUtility::Load(kKey, 0.0f);
  (void)PrefsUtility::Load(kKey, std::string_view("fallback"));
  LoadEveryShape<int32_t>();
  LoadEveryShape<float>();
  LoadEveryShape<bool>();
  LoadEveryShape<std::string>();
  LoadEveryShape<SkinID>();
  // A list load with a default on a present key reads; nothing is overwritten.
  const auto before = store.Get().Find(kKey);
  (void)SaveUtilT<SkinID>::LoadList(kKey, std::vector<SkinID>{});
  FUZZ_CHECK(SameValue(store.Get().Find(kKey), before));
  return 0;
}
