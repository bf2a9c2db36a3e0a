/*
 * Sorts each entry of an unlock list into unlocked, repeated or unknown, using sets so that
 * duplicates on either side cannot raise the unlocked count.
 */
#include "skins/shop/unlock_count.h"

#include <set>

namespace swell {

UnlockCount CountUnlocks(const std::vector<SkinID>& unlocks, const std::vector<SkinID>& catalogue) {
  const std::set<SkinID> known(catalogue.begin(), catalogue.end());
  UnlockCount count;
  count.catalogue = static_cast<int>(known.size());
  std::set<SkinID> seen;
  for (const SkinID id : unlocks) {
    // Repeats are caught first: {1, 1, 9} against {1, 2} gives one unlocked, one repeated, one
    // unknown.
    if (!seen.insert(id).second) {
      ++count.repeated;
    } else if (known.count(id) != 0) {
      ++count.unlocked;
    } else {
      ++count.unknown;
    }
  }
  return count;
}

}  // namespace swell
