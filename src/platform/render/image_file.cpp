/*
 * Decodes a picture through stb_image, copies the pixels into an owned PixelImage and frees the
 * decoder's buffer.
 */
#include "platform/render/image_file.h"

#include <stb_image.h>

#include <cstring>

namespace swell {

std::optional<PixelImage> ReadImageFile(const std::filesystem::path& path, std::string* error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 forces RGBA output; `channels` still receives the file's own count, which is not
  // used.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    if (error != nullptr) *error = path.string() + ": " + stbi_failure_reason();
    return std::nullopt;
  }
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace swell
