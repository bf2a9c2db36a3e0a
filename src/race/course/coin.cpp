#include "race/course/coin.h"

#include "economy/money/money_manager.h"
#include "feedback/sound/se_manager.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/device/haptics.h"
#include "platform/tween/tweens.h"
#include "race/course/course_contact.h"
#include "race/course/pickup_trace.h"
#include "race/course/spin.h"

namespace swell {
namespace {
// One unit of money for the player's runner, from the coin's place.
void EarnCoin(Vec3 position) {
  (void)position;
  MoneyManager::SetTemporaryMoney(MoneyManager::TemporaryMoney() + 1);
}
}  // namespace

void Coin::Start() {
  StartSpin(*this);
}

void Coin::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  const bool mine = IsMyPlayer(*runner);
  TracePickup(*runner, mine, "coin");
  if (mine) {
    EarnCoin(transform().position());
    if (SEManager* se = SEManager::Instance()) se->Play(clip.Get());
    Haptics::HapticPulse(HapticTypes::Selection);
  }
  if (runner->CoinGetParticle) runner->CoinGetParticle->Play();
  if (collider) collider->SetEnabled(false);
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
