#include "race/goal/race_result_label.h"

#include <algorithm>

#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rich_text_label.h"
#include "race/runner/my_player.h"

namespace swell {

namespace {
int RankOf(const MyPlayer* me, bool completed) {
  if (me == nullptr) return 0;
  if (completed) return 1;
  const float myZ = me->transform().position().z;
  int ahead = 0;
  for (const Player* runner : FindObjectsOfType<Player>()) {
    if (runner != me && runner->transform().position().z > myZ) ++ahead;
  }
  // A lost race is never first: a rival won it, or the player's runner sank
  // while ahead and will not finish at all.
  return std::max(2, ahead + 1);
}
}  // namespace

int RankOfMyPlayer(bool completed) {
  return RankOf(FindObjectOfType<MyPlayer>(), completed);
}

std::string OrdinalText(int rank) {
  const int lastTwo = rank % 100;
  const char* suffix = "th";
  // Numbers ending in 11 to 13 keep "th": 112 leaves 12 and stays "112th", while 121 leaves 21 and
  // becomes "121st".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (rank % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(rank) + suffix;
}

void RaceResultLabel::Awake() {
  if (rankText) {
    // A runner that sank never finishes: its panel shows no place.
    const MyPlayer* me = FindObjectOfType<MyPlayer>();
    const int rank = me != nullptr && me->Sunk() && !completed ? 0 : RankOf(me, completed);
    rankText->SetText(rank > 0 ? "<b>" + OrdinalText(rank) + "</b>" : "");
  }
  if (coinsText) {
    const int coins = std::max(0, MoneyManager::TemporaryMoney());
    if (completed) {
      coinsText->SetText("+" + std::to_string(coins) + " COINS");
    } else {
      // The coins a lost race takes back, shown going.
      coinsText->SetText(coins > 0 ? "-" + std::to_string(coins) + " COINS" : "");
    }
  }
}

void RaceResultLabel::Describe(TypeBuilder<RaceResultLabel>& t) {
  t.Field("rankText", &RaceResultLabel::rankText)
      .Field("coinsText", &RaceResultLabel::coinsText)
      .Field("completed", &RaceResultLabel::completed);
}

}  // namespace swell
