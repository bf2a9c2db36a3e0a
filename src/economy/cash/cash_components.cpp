/*
 * Connects money changes to the cash manager's icon bursts. One component shows a given gain or
 * loss, one empties the temporary money into a burst, one takes the temporary money away, and a
 * test component triggers credits from the keyboard. The SaveAhead operations pass the money
 * manager amounts to save ahead of time. The registration at the end makes the types, their fields
 * and their operations known by name.
 */
#include "economy/cash/cash_components.h"

#include <limits>

#include "economy/cash/cash_manager.h"
#include "economy/money/money_credit.h"
#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/saturating.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

namespace swell {

namespace {

// The screen point of a burst's centre: the element's world position (screen
// pixels on a canvas), or the component's own object without one.
Vec2 CenterPoint(const Ref<RectTransform>& center, const Component& self) {
  const Vec3 p = center ? center->transform().position() : self.transform().position();
  return {p.x, p.y};
}

}  // namespace

std::string SplitProblem(const int32_t& split) {
  if (split >= 1) return {};
  return "expected the money per icon, a whole number of 1 or more, found " + std::to_string(split);
}

// The sign picks the burst: a gain goes out with its spread settings, a loss as a positive amount
// without them. Zero, or a scene without a manager, shows nothing.
void CashFlucter::Fluct(int32_t amount) {
  if (amount == 0) return;
  CashManager* manager = CashManager::Instance();
  if (manager == nullptr) return;
  const Vec2 center = CenterPoint(centerTransform, *this);
  if (amount > 0) {
    manager->GetCashes2D(amount, split, center, range, delay, delayRange, save);
  } else {
    // Negating the lowest 32-bit value would overflow, so -2147483648 becomes 2147483647, one less
    // than the true loss; -50 simply becomes 50.
    const int32_t loss = amount == std::numeric_limits<int32_t>::min()
                             ? std::numeric_limits<int32_t>::max()
                             : -amount;
    manager->LostCashes2D(loss, split, center, delay, save);
  }
}

void CashFlucter::ApplyAndSave() {
  MoneyManager::ApplyAndSave();
}

// Gains alone are passed on; a loss or zero is left out, as is a component with saving off.
void CashFlucter::SaveAhead() {
  if (save && value > 0) MoneyManager::SaveAhead(value);
}

void GetCashesTemporaryMoney::Start() {
  if (playOnAwake) GetCashesAndSave();
}

void GetCashesTemporaryMoney::GetCashesAndSave() {
  CashManager* manager = CashManager::Instance();
  // Without a manager the money would never come back: leave it where it is.
  if (manager == nullptr) return;
  // The amount must be read before the reset, or the burst would get 0.
  const int32_t money = MoneyManager::TemporaryMoney();
  MoneyManager::SetTemporaryMoney(0);
  manager->GetCashes2D(money, split, CenterPoint(centerTransform, *this), range, delay, delayRange,
                       save);
  // The sum has just left the temporary money, so it is remembered here for SaveAhead to count.
  // With saving off nothing is remembered.
  replaying_ = save ? money : 0;
}

// Adds what was taken out for the burst to what the temporary money holds now: with 120 taken out
// and 0 left it passes 120, not 0. The remembered sum is cleared afterwards, so a second call does
// not add it again.
void GetCashesTemporaryMoney::SaveAhead() {
  if (save) MoneyManager::SaveAhead(SaturatingAdd(MoneyManager::TemporaryMoney(), replaying_));
  replaying_ = 0;
}

void LoseTemporaryMoney::Start() {
  if (playOnAwake) Lose();
}

// Zero or negative temporary money is left alone. With a manager the whole amount is handed to the
// loss burst, unsaved, and this method does not touch the balance itself; without one it is paid
// at once, so the loss does not depend on icons being available.
void LoseTemporaryMoney::Lose() {
  const int32_t money = MoneyManager::TemporaryMoney();
  if (money <= 0) return;
  if (CashManager* manager = CashManager::Instance()) {
    manager->LostCashes2D(money, split, CenterPoint(centerTransform, *this), duration, false);
  } else {
    MoneyManager::TryPayFromTemporary(money);
  }
}

// Moves by speed times frame time, so the distance per second does not depend on the frame rate.
// Space sends one icon from the object's current place through the manager, while Return credits
// the same amount without asking for an icon.
void GetCashTest::Update() {
  transform().Translate({SPEED * Time::deltaTime(), 0, 0}, Space::World);
  if (Input::GetKeyDown(Key::Space)) {
    if (CashManager* manager = CashManager::Instance()) {
      manager->GetCash(TEST_CASH, transform().position());
    }
  }
  if (Input::GetKeyDown(Key::Return)) {
    CreditTemporaryMoney(TEST_CASH);
  }
  if (Input::GetKeyDown(Key::S)) MoneyManager::ApplyAndSave();
}

// The quoted names are separate from the C++ members, so renaming a member must leave its string
// alone wherever data refers to it. SplitProblem is attached to the split as its check and reports
// 0 or a negative number.
void CashFlucter::Describe(TypeBuilder<CashFlucter>& t) {
  t.Field("split", &CashFlucter::split)
      .Check("split", &CashFlucter::split, SplitProblem)
      .Field("centerTransform", &CashFlucter::centerTransform)
      .Field("range", &CashFlucter::range)
      .Field("delay", &CashFlucter::delay)
      .Field("delayRange", &CashFlucter::delayRange)
      .Op("ApplyAndSave", &CashFlucter::ApplyAndSave)
      .Op("SaveAhead", &CashFlucter::SaveAhead);
}

void GetCashesTemporaryMoney::Describe(TypeBuilder<GetCashesTemporaryMoney>& t) {
  t.Field("playOnAwake", &GetCashesTemporaryMoney::playOnAwake)
      .Field("save", &GetCashesTemporaryMoney::save)
      .Field("split", &GetCashesTemporaryMoney::split)
      .Check("split", &GetCashesTemporaryMoney::split, SplitProblem)
      .Field("centerTransform", &GetCashesTemporaryMoney::centerTransform)
      .Field("range", &GetCashesTemporaryMoney::range)
      .Field("delay", &GetCashesTemporaryMoney::delay)
      .Field("delayRange", &GetCashesTemporaryMoney::delayRange)
      .Op("GetCashesAndSave", &GetCashesTemporaryMoney::GetCashesAndSave)
      .Op("SaveAhead", &GetCashesTemporaryMoney::SaveAhead);
}

// Unlike the other two components, this one offers no save field or save operation, in line with
// Lose passing false for saving.
void LoseTemporaryMoney::Describe(TypeBuilder<LoseTemporaryMoney>& t) {
  t.Field("playOnAwake", &LoseTemporaryMoney::playOnAwake)
      .Field("split", &LoseTemporaryMoney::split)
      .Check("split", &LoseTemporaryMoney::split, SplitProblem)
      .Field("centerTransform", &LoseTemporaryMoney::centerTransform)
      .Field("duration", &LoseTemporaryMoney::duration)
      .Op("Lose", &LoseTemporaryMoney::Lose);
}

void RegisterCashTypes() {
  auto& r = TypeRegistry::Get();
  // Runs before the additions because CashFlucter is added with LifecycleFlucter as its base.
  RegisterLifecycleFlucter();
  r.Add<CashManager, Behaviour>("CashManager");
  r.Add<CashFlucter, LifecycleFlucter>("CashFlucter");
  r.Add<GetCashesTemporaryMoney, Behaviour>("GetCashesTemporaryMoney");
  r.Add<LoseTemporaryMoney, Behaviour>("LoseTemporaryMoney");
  r.Add<GetCashTest, Behaviour>("GetCashTest");
}

}  // namespace swell
