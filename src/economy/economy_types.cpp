/*
 * Gathers the economy's type registrations into one call: ledger components, cash effects, then
 * money labels.
 */
#include "economy/economy_types.h"

#include "economy/cash/cash_components.h"
#include "economy/display/money_viewer.h"
#include "economy/money/money_components.h"

namespace swell {

void RegisterEconomyTypes() {
  RegisterMoneyTypes();
  RegisterCashTypes();
  RegisterMoneyDisplayTypes();
}

}  // namespace swell
