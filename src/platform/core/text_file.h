#pragma once
// Reading a whole file as text, for the loaders of scenes, templates,
// controllers, synthesised sounds and skins. Only regular files of at most
// asset_limits::kMaxFileBytes are read: a folder, a device or a pipe named as
// an asset is refused rather than read for ever.
#include <string>

namespace swell {

enum class TextFileStatus { Read, Missing, NotRegular, TooLarge, Unreadable };

// The whole file, bytes as they are, when the status is Read.
TextFileStatus ReadTextFile(const std::string& path, std::string& out);

// What a status other than Read says about the file ("" for Read); Missing
// reads "no such <kind> file" (kind "template", "scene", ...).
std::string TextFileProblem(TextFileStatus status, const std::string& kind);

}  // namespace swell
