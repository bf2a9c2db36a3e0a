#pragma once
namespace swell {
// Registers the skin records and the shop's component classes.
void RegisterSkinsTypes();
}  // namespace swell
