#pragma once
// Reading a whole file as text, for the loaders of scenes, templates,
// controllers, synthesised sounds and skins.
#include <string>

namespace swell {

// The whole file, bytes as they are; false when it cannot be opened.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace swell
