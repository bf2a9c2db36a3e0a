/*
 * Finds a locked button by chance, by the last selection or by argument, and passes it to
 * UnlockProcess, which does the unlocking and saving. The last selection arrives through the
 * manager's SelectEvent, so UnlockSelectButton returns false until a button has been selected. The
 * bool results tell whether a button was unlocked; the underscore forms drop them to serve as Ops
 * in Describe.
 */
#include "skins/shop/skin_unlocker.h"

#include <cstdint>
#include <vector>

#include "foundation/save/save_util.h"
#include "foundation/save/save_util_t.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "skins/records/skin_id_storage.h"

namespace swell {

void SkinUnlocker::Start() {
  if (!manager) return;
  Ref<SkinUnlocker> self(this);
  manager->SelectEvent.Add([self](SkinButton* selected) {
    if (SkinUnlocker* u = self.Get()) u->button = selected;
  });
}

bool SkinUnlocker::UnlockRandom() {
  if (!manager) return false;
  // Each locked button draws a fresh key; the smallest key wins, so each is equally likely.
  SkinButton* chosen = nullptr;
  uint64_t best = UINT64_MAX;
  for (SkinButton* candidate : manager->Buttons) {
    if (candidate == nullptr || candidate->Unlocked()) continue;
    const uint64_t key = (uint64_t{Random::NextUInt()} << 32) | Random::NextUInt();
    // The null test lets the first locked button win even if its key equals the starting value of
    // best.
    if (chosen == nullptr || key < best) {
      chosen = candidate;
      best = key;
    }
  }
  if (chosen == nullptr) return false;
  UnlockProcess(*chosen);
  return true;
}

bool SkinUnlocker::UnlockSelectButton() {
  return Unlock(button.Get());
}

bool SkinUnlocker::Unlock(SkinButton* target) {
  if (target == nullptr || target->Unlocked()) return false;
  UnlockProcess(*target);
  return true;
}

// Callers pass locked buttons only, which keeps an id from being added to Unlocks twice. A button
// without a skin is unlocked but neither stored nor selected.
void SkinUnlocker::UnlockProcess(SkinButton& target) {
  target.Unlock();
  if (!manager || target.Skin() == nullptr) return;
  const SkinID id = target.Skin()->ID();
  manager->Unlocks.push_back(id);
  SaveUtilT<SkinID>::SaveList(manager->FlagID(), manager->Unlocks);
  SaveUtil::SaveInt(manager->ID(), static_cast<int32_t>(id));
  // Selecting comes last, so listeners that count unlocked buttons, as the price ladder does,
  // already see this one.
  manager->Select(&target);
}

void SkinUnlocker::Describe(TypeBuilder<SkinUnlocker>& t) {
  t.Field("manager", &SkinUnlocker::manager)
      .Op("_UnlockRandom", &SkinUnlocker::_UnlockRandom)
      .Op("_UnlockSelectButton", &SkinUnlocker::_UnlockSelectButton)
      .Op("_Unlock", &SkinUnlocker::_Unlock);
}

}  // namespace swell
