#pragma once
namespace swell {
// Registers the game-flow component classes.
void RegisterFlowTypes();
}  // namespace swell
