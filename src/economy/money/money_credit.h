#pragma once
// Gains that go to the ledger's temporary part, traced as `money.credit`
// with the amount and the temporary part after it.
#include <cstdint>

namespace swell {

// Adds `value` (negative removes) with wrap-around, like the ledger's own
// sums, so a huge amount cannot overflow a signed int.
void CreditTemporaryMoney(int32_t value);

}  // namespace swell
