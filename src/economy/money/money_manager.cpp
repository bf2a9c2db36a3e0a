/*
 * Keeps the saved, temporary and ahead parts of the balance and decides when the store is written.
 * Gains and payments change the temporary part first; Merge or ApplyAndSave folds it into the
 * saved part, and Save writes the saved part plus the money ahead. Operations that need the saved
 * part call Init first, so the order of callers does not matter.
 */
#include "economy/money/money_manager.h"

#include <algorithm>

#include "foundation/save/save_util.h"
#include "platform/core/saturating.h"
#include "platform/core/trace.h"

namespace swell {

void MoneyManager::Init() {
  if (initialized) return;
  initialized = true;
  beforeMoney = SaveUtil::LoadInt(MONEY_KEY, DEFAULT_VALUE);
}

int32_t MoneyManager::Money() {
  Init();
  return SaturatingAdd(beforeMoney, tempMoney);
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
  // The saved part does not count here: with 30 temporary and 1000 saved, a price of 50 is
  // refused.
  if (tempMoney < price) return false;
  tempMoney = SaturatingSub(tempMoney, price);
  return true;
}

bool MoneyManager::TryPay(int32_t price) {
  if (!CheckPay(price)) return false;
  if (tempMoney >= price) {
    tempMoney = SaturatingSub(tempMoney, price);
  } else {
    // With 100 saved, 30 temporary and a price of 50, this leaves 80 saved and 0 temporary.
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
    // With 5 saved, 3 temporary and a price of 20, the 5 is lost and the commit leaves 3 saved.
    beforeMoney = 0;
    ApplyAndSave();
    return false;
  }
  if (tempMoney >= price) {
    tempMoney = SaturatingSub(tempMoney, price);
  } else {
    Merge(price);
    Save();
  }
  return true;
}

bool MoneyManager::ForcedPay(int32_t price) {
  Init();
  if (tempMoney >= price) {
    tempMoney = SaturatingSub(tempMoney, price);
    return true;
  }
  Merge(price);
  Save();
  return Money() >= 0;
}

int32_t MoneyManager::StoredMoney() {
  Init();
  return SaturatingAdd(beforeMoney, aheadMoney);
}

void MoneyManager::Save() {
  Init();
  SaveUtil::SaveInt(MONEY_KEY, StoredMoney());
}

void MoneyManager::SaveAhead(int32_t amount) {
  Init();
  if (amount <= 0) return;
  // beforeMoney stays as it is, so Money() does not rise until the landing is credited.
  aheadMoney = SaturatingAdd(aheadMoney, amount);
  Save();
}

int32_t MoneyManager::AheadMoney() {
  return aheadMoney;
}

void MoneyManager::SettleAhead() {
  Init();
  // StoredMoney() is the same before and after this move, so no write is needed.
  beforeMoney = SaturatingAdd(beforeMoney, aheadMoney);
  aheadMoney = 0;
}

void MoneyManager::ApplyAndSave() {
  Init();
  const int32_t committed = tempMoney;
  const int32_t storedBefore = StoredMoney();
  const bool storedAhead = aheadMoney > 0;
  // Money stored ahead comes back first: its landing is already saved.
  aheadMoney = aheadMoney - std::clamp<int32_t>(committed, 0, aheadMoney);
  beforeMoney = SaturatingAdd(beforeMoney, tempMoney);
  tempMoney = 0;
  // With 100 saved and 50 ahead the store holds 150. Committing 20 gives 120 and 30, still 150, so
  // the write is skipped; committing 60 gives 160 and 0, which is written.
  if (!storedAhead || StoredMoney() != storedBefore) Save();
  TraceEvent("money.commit").Int("saved", beforeMoney).Int("temporary", committed);
}

void MoneyManager::ResetProcessState() {
  beforeMoney = 0;
  tempMoney = 0;
  aheadMoney = 0;
  initialized = false;
}

void MoneyManager::Merge(int32_t price) {
  // The sum is clamped before the price is taken off, so anything above the 32-bit limit is lost
  // first.
  beforeMoney = SaturatingSub(SaturatingAdd(beforeMoney, tempMoney), price);
  tempMoney = 0;
}

}  // namespace swell
