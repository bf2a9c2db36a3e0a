#pragma once
namespace swell {
// Registers the race's component classes.
void RegisterRaceTypes();
}  // namespace swell
