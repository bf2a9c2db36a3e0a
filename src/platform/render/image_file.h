#pragma once
// Reads picture files (PNG and the other formats stb_image knows) into RGBA8
// pixels, rows from the top down, as the renderer's images are.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/screenshot.h"

namespace swell {

// The picture, or nothing with the reason in `error` (the file is named).
std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

}  // namespace swell
