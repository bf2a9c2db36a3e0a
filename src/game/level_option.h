#pragma once
// --level N: the started scene's level loader plays layout N instead of the
// stored level (which is still read, and left as it is).
#include <string>

namespace swell {

// Nothing to do for a negative `level`. False, with the reason in `error`, when the scene has no
// level loader or not that many layouts.
bool ApplyLevelOption(int level, std::string& error);

}  // namespace swell
