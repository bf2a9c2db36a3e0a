/*
 * Reads the temporary part, adds with saturation and writes it back; the trace carries the
 * requested amount, even if clamped.
 */
#include "economy/money/money_credit.h"

#include "economy/money/money_manager.h"
#include "platform/core/saturating.h"
#include "platform/core/trace.h"

namespace swell {

void CreditTemporaryMoney(int32_t value) {
  MoneyManager::SetTemporaryMoney(SaturatingAdd(MoneyManager::TemporaryMoney(), value));
  TraceEvent("money.credit").Int("value", value).Int("temporary", MoneyManager::TemporaryMoney());
}

}  // namespace swell
