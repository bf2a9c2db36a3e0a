#pragma once
// Gains that go to the ledger's temporary part, traced as `money.credit`
// with the amount and the temporary part after it.
#include <cstdint>

namespace swell {

// Adds `value` (negative removes), stopping at the 32-bit limits like the
// ledger's own sums.
void CreditTemporaryMoney(int32_t value);

}  // namespace swell
