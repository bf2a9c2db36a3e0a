#include "economy/money/money_components.h"

#include <cstdlib>

#include "economy/money/money_credit.h"
#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/time.h"

namespace swell {

void MoneyInitializer::Awake() {
  MoneyManager::Init();
}

void MoneySaver::Awake() {
  if (saveOnAwake) Save();
}
void MoneySaver::Save() {
  MoneyManager::ApplyAndSave();
}

void MoneyFlucter::Fluct(int32_t amount) {
  CreditTemporaryMoney(amount);
  if (save) MoneyManager::ApplyAndSave();
}

void MoneyFlucter::Save() {
  MoneyManager::ApplyAndSave();
}

void MoneyTransactionButton::Update() {
  if (button) button->SetInteractable(MoneyManager::CheckPay(price));
}

void MoneyTransactionButton::OnValidate() {
  if (!button) button = GetComponent<Button>();
}

void MoneyTransactionButton::Pay() {
  MoneyManager::ForcedPay(price);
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
    const int64_t drift = static_cast<int64_t>(money) - beforeMoney;
    if (std::llabs(drift) >= thresholdValue) ApplyAndSave();
    return;
  }
  if (!fluct) return;
  waitCount -= Time::unscaledDeltaTime();
  if (waitCount <= 0) ApplyAndSave();
}

void MoneyAutoSaver::ApplyAndSave() {
  fluct = false;
  MoneyManager::ApplyAndSave();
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
      .Op("ChangePrice", &MoneyTransactionButton::ChangePrice)
      .Op("Pay", &MoneyTransactionButton::Pay);
}

void MoneyAutoSaver::Describe(TypeBuilder<MoneyAutoSaver>& t) {
  t.Field("waitSecond", &MoneyAutoSaver::waitSecond)
      .Field("thresholdValue", &MoneyAutoSaver::thresholdValue);
}

void RegisterMoneyTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<MoneyInitializer, Behaviour>("MoneyInitializer").executionOrder = -1000;
  r.Add<MoneySaver, Behaviour>("MoneySaver");
  RegisterLifecycleFlucter();
  r.Add<MoneyFlucter, LifecycleFlucter>("MoneyFlucter");
  r.Add<MoneyTransactionButton, Behaviour>("MoneyTransactionButton");
  r.Add<MoneyAutoSaver, Behaviour>("MoneyAutoSaver");
}

}  // namespace swell
