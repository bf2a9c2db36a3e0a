#include "race/course/power_up_item.h"

#include "feedback/sound/se_manager.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/device/haptics.h"
#include "platform/tween/tweens.h"
#include "race/course/course_contact.h"
#include "race/course/pickup_trace.h"
#include "race/course/spin.h"

namespace swell {

const char* PickupKindName(PowerUpItem::Type type) {
  switch (type) {
    case PowerUpItem::Type::Head:
      return "head";
    case PowerUpItem::Type::Chest:
      return "chest";
    case PowerUpItem::Type::Foot:
      return "foot";
  }
  return "unknown";
}

void PowerUpItem::Start() {
  StartSpin(*this, collider.Get());
}

void PowerUpItem::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  switch (type) {
    case Type::Foot:
      runner->FluctFoot(EFFECT);
      break;
    case Type::Chest:
      runner->FluctChest(EFFECT);
      break;
    case Type::Head:
      runner->FluctHead(EFFECT);
      break;
  }
  if (collider) collider->SetEnabled(false);
  Ref<GameObject> self(&gameObject());
  Tweens::Scale(transform(), 0.000001f, 0.5f).SetEase(Ease::InOutBack).OnComplete([self] {
    Destroy(self.Get());
  });
  const bool mine = IsMyPlayer(*runner);
  TracePickup(*runner, mine, PickupKindName(type));
  runner->CountPickup(false);
  if (mine) {
    if (SEManager* se = SEManager::Instance()) se->Play(clip.Get(), uint8_t{0});
    Haptics::HapticPulse(HapticTypes::Selection);
  }
}

void PowerUpItem::Describe(TypeBuilder<PowerUpItem>& t) {
  t.Field("type", &PowerUpItem::type)
      .Field("clip", &PowerUpItem::clip)
      .Field("collider", &PowerUpItem::collider);
}

}  // namespace swell
