#pragma once
namespace swell {
// Registers every component of the economy: the money ledger's components,
// the cash effects and the money labels.
void RegisterEconomyTypes();
}  // namespace swell
