#pragma once
#include <ostream>

namespace swell {
class Engine;
// Loads every scene and template of the build and prints every problem.
// Returns the number of problems.
int ValidateAssets(Engine& engine, std::ostream& out);
}  // namespace swell
