#pragma once
// What a stored unlock list says against the shop's catalogue. Counted by
// distinct known ids: a list of repeated or unknown ids (a damaged or edited
// save) never makes a shop with locked skins look complete.
#include <vector>

#include "skins/records/skin_id.h"

namespace swell {

struct UnlockCount {
  int unlocked = 0;  // distinct catalogue skins in the list
  int repeated = 0;  // entries naming a skin already listed
  int unknown = 0;   // distinct entries naming no catalogue skin
  int catalogue = 0;
  // Every skin of a non-empty catalogue is unlocked.
  bool AllUnlocked() const { return catalogue > 0 && unlocked == catalogue; }
  bool Damaged() const { return repeated > 0 || unknown > 0; }
};

// `catalogue` may itself repeat an id (two buttons of one skin); it counts once.
UnlockCount CountUnlocks(const std::vector<SkinID>& unlocks, const std::vector<SkinID>& catalogue);

}  // namespace swell
