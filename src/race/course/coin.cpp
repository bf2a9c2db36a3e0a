/*
 * Runs a coin from its spin to its pickup. A contact without a Player behind it is ignored;
 * otherwise one call counts the pickup, rewards the player's own runner and starts a half-second
 * exit whose end destroys the object.
 */
#include "race/course/coin.h"

#include "economy/cash/cash_manager.h"
#include "feedback/sound/se_manager.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/device/haptics.h"
#include "platform/tween/tweens.h"
#include "race/course/course_contact.h"
#include "race/course/pickup_trace.h"
#include "race/course/spin.h"

namespace swell {
void Coin::Start() {
  StartSpin(*this, collider.Get());
}

void Coin::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  const bool mine = IsMyPlayer(*runner);
  TracePickup(*runner, mine, "coin");
  runner->CountPickup(true);
  if (mine) {
    // One unit of money, flying from the coin's place to the money display.
    if (CashManager* cash = CashManager::Instance()) cash->GetCash(1, transform().position());
    if (SEManager* se = SEManager::Instance()) se->Play(clip.Get());
    Haptics::HapticPulse(HapticTypes::Selection);
  }
  if (runner->CoinGetParticle) runner->CoinGetParticle->Play();
  // Off before the exit animation starts, so a runner crossing the vanishing coin does not take it
  // again.
  if (collider) collider->SetEnabled(false);
  // Only x and z shrink, so the coin thins to a sliver while InQuart makes its rise start slowly
  // and end fast.
  Tweens::ScaleX(transform(), 0.000001f, 0.5f);
  Tweens::ScaleZ(transform(), 0.000001f, 0.5f);
  Ref<GameObject> self(&gameObject());
  Tweens::MoveY(transform(), 5, 0.5f).SetEase(Ease::InQuart).OnComplete([self] {
    Destroy(self.Get());
  });
}

void Coin::Describe(TypeBuilder<Coin>& t) {
  t.Field("collider", &Coin::collider).Field("clip", &Coin::clip);
}

}  // namespace swell
