/*
 * Turns a screenshot name into a path below the given folder and writes RGBA8 pixels there as a
 * PNG. Failures are logged here, so callers only need to act on the empty or false result.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include <string>

#include "platform/core/log.h"

namespace swell {

std::string ScreenshotRelativePath(std::string_view name) {
  return "ScreenShot/" + std::string(name) + ".png";
}

std::optional<std::filesystem::path> ResolveScreenshotPath(const std::filesystem::path& folder,
                                                           std::string_view name) {
  // The test for ".." looks anywhere in the name, so "a..b" is refused as well as "..".
  const bool unsafe = name.empty() || name.find('/') != std::string_view::npos ||
                      name.find('\\') != std::string_view::npos ||
                      name.find("..") != std::string_view::npos ||
                      name.find('\0') != std::string_view::npos ||
                      std::filesystem::path(std::string(name)).has_root_path();
  if (unsafe) {
    std::string shown;
    // A NUL is spelled out as \0 to keep it visible in the log line.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    Log::Error("Screenshot name \"" + shown +
               "\" refused: it must be a plain file name inside the screenshot folder");
    return std::nullopt;
  }
  return folder / "ScreenShot" / (std::string(name) + ".png");
}

bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
  // The buffer must match the size exactly: 2 x 2 pixels need 16 bytes. The cast makes the product
  // a size_t rather than an int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Screenshot " + path.string() + " not written: the image is empty");
    return false;
  }
  std::error_code ec;
  // A folder that already exists is not an error.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    Log::Error("Screenshot folder " + path.parent_path().string() +
               " cannot be created: " + ec.message());
    return false;
  }
  if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    Log::Error("Screenshot " + path.string() + " cannot be written");
    return false;
  }
  return true;
}

}  // namespace swell
