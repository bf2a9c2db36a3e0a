#pragma once
// Screenshot files: where they go and how they are written.
//
// A screenshot named N is written to <folder>/ScreenShot/N.png. The name is
// only a file name: one containing '/', '\\', "..", NUL, or an absolute
// path is refused, so a screenshot can never land outside its folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

// RGBA8 pixels, rows from the top of the image down.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// "ScreenShot/" + name + ".png".
std::string ScreenshotRelativePath(std::string_view name);
// The full path of a screenshot, or nothing (with a logged error) for a refused name.
std::optional<std::filesystem::path> ResolveScreenshotPath(const std::filesystem::path& folder,
                                                           std::string_view name);
// Writes the image as a PNG, creating missing folders; logs and returns false on failure.
bool WritePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace swell
