#include "race/runner/player_body_parts.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "race/runner/player.h"

namespace swell {

void PlayerBodyParts::SearchPlayer(Transform* t) {
  for (; t != nullptr; t = t->parent()) {
    Player* runner = t->gameObject().GetComponent<Player>();
    if (runner == nullptr) continue;
    Transform* bone = &transform();
    switch (type) {
      case PartsType::Chest:
        runner->ChestT = bone;
        break;
      case PartsType::Hip:
        runner->HipT = bone;
        break;
      case PartsType::Head:
        runner->HeadT = bone;
        break;
      case PartsType::FootL:
        runner->FootTL = bone;
        break;
      case PartsType::FootR:
        runner->FootTR = bone;
        break;
      case PartsType::Stomach:
        runner->Stomach = bone;
        break;
    }
    // The size-up particle is parented to the head, chest or stomach when an
    // item is picked up: room for it now keeps the pickup from allocating.
    if (type == PartsType::Head || type == PartsType::Chest || type == PartsType::Stomach) {
      bone->ReserveChildren(bone->childCount() + 1);
    }
    return;
  }
}

void PlayerBodyParts::Describe(TypeBuilder<PlayerBodyParts>& t) {
  t.Field("type", &PlayerBodyParts::type);
}

}  // namespace swell
