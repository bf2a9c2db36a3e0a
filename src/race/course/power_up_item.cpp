/*
 * Handles a power-up's spin and pickup. A runner's touch grows the body part given by `type`,
 * turns the collider off and starts a half-second shrink that destroys the object when done; sound
 * and vibration follow only for the player's own runner.
 */
#include "race/course/power_up_item.h"

#include <cctype>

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

std::string PickupKindName(BodyPart part) {
  // A value without an enum name is traced as "unknown".
  std::string name(EnumName(part).value_or("unknown"));
  // tolower is undefined for most negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void PowerUpItem::Start() {
  StartSpin(*this, collider.Get());
}

void PowerUpItem::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  runner->Fluct(type, EFFECT);
  if (collider) collider->SetEnabled(false);
  Ref<GameObject> self(&gameObject());
  Tweens::Scale(transform(), 0.000001f, 0.5f).SetEase(Ease::InOutBack).OnComplete([self] {
    Destroy(self.Get());
  });
  const bool mine = IsMyPlayer(*runner);
  TracePickup(*runner, mine, PickupKindName(type));
  // False marks a power-up; coins pass true.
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
