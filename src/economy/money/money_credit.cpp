/*
 * Adds to the ledger's temporary part by reading it, summing as unsigned and setting it, then
 * traces a fresh reading of the result.
 */
#include "economy/money/money_credit.h"

#include "economy/money/money_manager.h"
#include "platform/core/trace.h"

namespace swell {

void CreditTemporaryMoney(int32_t value) {
  const uint32_t sum =
      static_cast<uint32_t>(MoneyManager::TemporaryMoney()) + static_cast<uint32_t>(value);
  MoneyManager::SetTemporaryMoney(static_cast<int32_t>(sum));
  TraceEvent("money.credit").Int("value", value).Int("temporary", MoneyManager::TemporaryMoney());
}

}  // namespace swell
