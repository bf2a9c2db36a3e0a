#pragma once
namespace swell {
// Registers every class that scene and asset files may name.
void RegisterGameTypes();
}  // namespace swell
