/*
 * Connects scene objects to the static MoneyManager, which does all the arithmetic and storing.
 * MoneyInitializer has to run first, which its execution order arranges; the others then commit,
 * credit or pay when a lifecycle point, a button or a poll in Update triggers them. Payments take
 * effect at once, with or without icons, and MoneyAutoSaver notices them only as a changed balance
 * in its next Update.
 */
#include "economy/money/money_components.h"

#include <algorithm>
#include <cstdlib>

#include "economy/cash/cash_manager.h"
#include "economy/money/money_credit.h"
#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"

namespace swell {

void MoneyInitializer::Awake() {
  MoneyManager::Init();
  MoneyManager::SettleAhead();
}

void MoneySaver::Awake() {
  if (saveOnAwake) Save();
}
void MoneySaver::Save() {
  MoneyManager::ApplyAndSave();
}

void MoneyFlucter::Fluct(int32_t amount) {
  CreditTemporaryMoney(amount);
  // Commits here too, so that a Fluct called outside a lifecycle point is also stored.
  if (save) MoneyManager::ApplyAndSave();
}

void MoneyFlucter::Save() {
  MoneyManager::ApplyAndSave();
}

void MoneyTransactionButton::Update() {
  const bool affordable = MoneyManager::CheckPay(price);
  if (button) button->SetInteractable(affordable);
  // The look must be active exactly when the price is not covered, so equal flags mean it is out
  // of date; SetActive is called only then.
  if (unaffordableLook && unaffordableLook->activeSelf() == affordable) {
    unaffordableLook->SetActive(!affordable);
  }
}

void MoneyTransactionButton::OnValidate() {
  if (!button) button = GetComponent<Button>();
}

void MoneyTransactionButton::Pay() {
  MoneyManager::ForcedPay(price);
}

void MoneyTransactionButton::PayWithCashes() {
  CashManager* cash = cashTarget ? CashManager::Instance() : nullptr;
  if (cash == nullptr) {
    Pay();
    // ForcedPay does not store when the temporary part covers the price, so the commit is needed
    // to make the payment last.
    MoneyManager::ApplyAndSave();
    return;
  }
  const Vec3 point = cashTarget->transform().position();
  cash->LostCashes2D(price, std::max(cashSplit, 1), Vec2(point.x, point.y), cashDuration,
                     /*save=*/true);
}

void MoneyAutoSaver::Start() {
  MoneyManager::Init();
  lastSeenMoney = beforeMoney;
}

void MoneyAutoSaver::Update() {
  const int32_t money = MoneyManager::Money();
  if (money != lastSeenMoney) {
    lastSeenMoney = money;
    fluct = true;
    waitCount = waitSecond;
    // Taken in 64 bits because two 32-bit balances can differ by more than 32 bits hold. With 200
    // at the last commit and a threshold of 100, 250 only restarts the wait, while 300 or 100
    // commits at once.
    const int64_t drift = static_cast<int64_t>(money) - beforeMoney;
    if (std::llabs(drift) >= thresholdValue) ApplyAndSave();
    return;
  }
  if (!fluct) return;
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  waitCount -= Time::unscaledDeltaTime();
  if (waitCount <= 0) ApplyAndSave();
}

void MoneyAutoSaver::ApplyAndSave() {
  fluct = false;
  MoneyManager::ApplyAndSave();
  // Read after the commit, so the next Update sees no change and the drift is measured from here.
  beforeMoney = MoneyManager::Money();
  lastSeenMoney = beforeMoney;
}

void MoneySaver::Describe(TypeBuilder<MoneySaver>& t) {
  t.Field("saveOnAwake", &MoneySaver::saveOnAwake).Op("Save", &MoneySaver::Save);
}

void MoneyFlucter::Describe(TypeBuilder<MoneyFlucter>& t) {
  t.Op("Save", &MoneyFlucter::Save);
}

void MoneyTransactionButton::Describe(TypeBuilder<MoneyTransactionButton>& t) {
  t.Field("button", &MoneyTransactionButton::button)
      .Field("price", &MoneyTransactionButton::price)
      .Field("cashTarget", &MoneyTransactionButton::cashTarget)
      .Field("cashSplit", &MoneyTransactionButton::cashSplit)
      .Field("cashDuration", &MoneyTransactionButton::cashDuration)
      .Field("unaffordableLook", &MoneyTransactionButton::unaffordableLook)
      .Op("ChangePrice", &MoneyTransactionButton::ChangePrice)
      .Op("Pay", &MoneyTransactionButton::Pay)
      .Op("PayWithCashes", &MoneyTransactionButton::PayWithCashes);
}

void MoneyAutoSaver::Describe(TypeBuilder<MoneyAutoSaver>& t) {
  t.Field("waitSecond", &MoneyAutoSaver::waitSecond)
      .Field("thresholdValue", &MoneyAutoSaver::thresholdValue);
}

void RegisterMoneyTypes() {
  auto& r = TypeRegistry::Get();
  // Settling must come before the new scene stores money ahead, or that money would join the saved
  // part now and be added again when its icons land.
  r.Add<MoneyInitializer, Behaviour>("MoneyInitializer").executionOrder = -1000;
  r.Add<MoneySaver, Behaviour>("MoneySaver");
  RegisterLifecycleFlucter();
  r.Add<MoneyFlucter, LifecycleFlucter>("MoneyFlucter");
  r.Add<MoneyTransactionButton, Behaviour>("MoneyTransactionButton");
  r.Add<MoneyAutoSaver, Behaviour>("MoneyAutoSaver");
}

}  // namespace swell
