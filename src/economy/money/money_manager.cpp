/*
 * Keeps a balance in two parts, saved and temporary, whose sum decides whether a price is covered.
 * A payment takes from the temporary part alone or folds both parts together in Merge. Save writes
 * the saved part only, so temporary money reaches the store once Merge or ApplyAndSave has moved
 * it over.
 */
#include "economy/money/money_manager.h"

#include "foundation/save/save_util.h"
#include "platform/core/trace.h"

namespace swell {

namespace {
// Balances wrap around like the 32-bit integers they are, without undefined behaviour.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void MoneyManager::Init() {
  if (initialized) return;
  initialized = true;
  beforeMoney = SaveUtil::LoadInt(MONEY_KEY, DEFAULT_VALUE);
}

int32_t MoneyManager::Money() {
  Init();
  return WrapAdd(beforeMoney, tempMoney);
}

int32_t MoneyManager::BeforeMoney() {
  Init();
  return beforeMoney;
}

int32_t MoneyManager::TemporaryMoney() {
  return tempMoney;
}

void MoneyManager::SetTemporaryMoney(int32_t value) {
  Init();
  tempMoney = value;
}

bool MoneyManager::CheckPay(int32_t price) {
  return Money() >= price;
}

bool MoneyManager::TryPayFromTemporary(int32_t price) {
  Init();
  if (tempMoney < price) return false;
  tempMoney = WrapSub(tempMoney, price);
  return true;
}

bool MoneyManager::TryPay(int32_t price) {
  if (!CheckPay(price)) return false;
  if (tempMoney >= price) {
    tempMoney = WrapSub(tempMoney, price);
  } else {
    // With 10 saved, 5 temporary and a price of 8, this leaves 7 saved and 0 temporary, in memory
    // only.
    Merge(price);
  }
  return true;
}

bool MoneyManager::TryPayAndSave(int32_t price) {
  if (!CheckPay(price)) return false;
  Merge(price);
  Save();
  return true;
}

bool MoneyManager::FinePayAndSave(int32_t price) {
  if (!CheckPay(price)) {
    // With 10 saved, 5 temporary and a price of 20, the 10 is dropped first, so the commit stores
    // 5 and not 15.
    beforeMoney = 0;
    ApplyAndSave();
    return false;
  }
  if (tempMoney >= price) {
    tempMoney = WrapSub(tempMoney, price);
  } else {
    Merge(price);
    Save();
  }
  return true;
}

bool MoneyManager::ForcedPay(int32_t price) {
  Init();
  if (tempMoney >= price) {
    tempMoney = WrapSub(tempMoney, price);
    return true;
  }
  // No balance check comes before this, so 10 saved and 5 temporary against a price of 20 stores
  // -5 and returns false.
  Merge(price);
  Save();
  return Money() >= 0;
}

void MoneyManager::Save() {
  Init();
  SaveUtil::SaveInt(MONEY_KEY, beforeMoney);
}

void MoneyManager::ApplyAndSave() {
  Init();
  const int32_t committed = tempMoney;
  beforeMoney = WrapAdd(beforeMoney, tempMoney);
  tempMoney = 0;
  Save();
  TraceEvent("money.commit").Int("saved", beforeMoney).Int("temporary", committed);
}

void MoneyManager::ResetProcessState() {
  beforeMoney = 0;
  tempMoney = 0;
  initialized = false;
}

// Does not load the ledger itself: callers must have gone through Init or CheckPay, or the price
// would come off an unloaded saved part.
void MoneyManager::Merge(int32_t price) {
  beforeMoney = WrapSub(WrapAdd(beforeMoney, tempMoney), price);
  tempMoney = 0;
}

}  // namespace swell
