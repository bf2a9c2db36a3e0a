#pragma once
// --level N: the started scene's level loader plays layout N instead of the
// stored level (which is still read, and left as it is).
#include <string>

namespace swell {

struct AppOptions;

// False, with the reason in `error`, when the scene has no level loader or
// not that many layouts.
bool ApplyLevelOption(const AppOptions& options, std::string& error);

}  // namespace swell
