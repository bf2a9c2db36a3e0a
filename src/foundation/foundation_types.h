#pragma once
namespace swell {
// Registers every component class of the toolkit (for scene files, copies and dumps).
void RegisterFoundationTypes();
}  // namespace swell
