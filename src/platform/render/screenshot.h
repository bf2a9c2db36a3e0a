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
// Whether a missing folder is made: the game's own screenshot folder is; a
// path given on the command line must name a folder that exists.
enum class FolderPolicy { Create, MustExist };
// Writes the image as a PNG. On any failure (the folder, the encoding, a
// write or close the disk refuses) it gives the path and the error in `error`
// (or logs them without one), removes a partial regular file (never a device
// such as /dev/full, nor a link) and returns false.
bool WritePng(const std::filesystem::path& path, const PixelImage& image,
              FolderPolicy folder = FolderPolicy::Create, std::string* error = nullptr);

}  // namespace swell
