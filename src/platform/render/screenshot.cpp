/*
 * Turns a screenshot name into a path inside its folder and writes an image there as a PNG. The
 * two steps are separate: WritePng takes its path as given, so a name from outside has to go
 * through ResolveScreenshotPath first. Failures come back as an empty optional or false, with a
 * message.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace swell {

std::string ScreenshotRelativePath(std::string_view name) {
  return "ScreenShot/" + std::string(name) + ".png";
}

std::optional<std::filesystem::path> ResolveScreenshotPath(const std::filesystem::path& folder,
                                                           std::string_view name) {
  // ".." is refused anywhere, so "a..b" fails as well. The root check catches what the separators
  // miss, such as a drive prefix on Windows.
  const bool unsafe = name.empty() || name.find('/') != std::string_view::npos ||
                      name.find('\\') != std::string_view::npos ||
                      name.find("..") != std::string_view::npos ||
                      name.find('\0') != std::string_view::npos ||
                      std::filesystem::path(std::string(name)).has_root_path();
  if (unsafe) {
    std::string shown;
    // A NUL is spelled out as a backslash and a zero, so it shows in the log.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    Log::Error("Screenshot name \"" + shown +
               "\" refused: it must be a plain file name inside the screenshot folder");
    return std::nullopt;
  }
  return folder / "ScreenShot" / (std::string(name) + ".png");
}

// The picture is encoded in memory before the file is opened, so an image that cannot be encoded
// leaves an existing file untouched.
bool WritePng(const std::filesystem::path& path, const PixelImage& image, FolderPolicy folder,
              std::string* error) {
  // Returns false so that each caller can report and leave in one statement.
  const auto fail = [&](const std::string& problem) {
    if (error != nullptr) {
      *error = problem;
    } else {
      Log::Error(problem);
    }
    return false;
  };
  // The encoder reads width * height * 4 bytes without knowing the buffer's size; a 2 by 3 image
  // needs exactly 24. The cast comes first so the product is computed in size_t, not int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return fail("Screenshot " + path.string() + " not written: the image is empty");
  }
  std::error_code ec;
  const std::filesystem::path parent = path.parent_path();
  if (folder == FolderPolicy::Create) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      return fail("Screenshot folder " + parent.string() + " cannot be created: " + ec.message());
    }
  } else if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    return fail("cannot write the screenshot " + path.string() + ": the folder " + parent.string() +
                " does not exist");
  }
  std::string png;
  // Appends, because the encoder may hand over its output in several pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0) {
    return fail("Screenshot " + path.string() + " cannot be encoded");
  }
  // stb's own file writer ignores write errors (a full disk gives an empty file).
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return fail("cannot write the screenshot " + path.string() + ": " + std::strerror(errno));
  }
  // fwrite may only fill a buffer, so a full disk can show up as late as the flush or the close.
  // errno is saved after each step because the next call may overwrite it.
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int writeErrno = errno;
  const bool flushed = std::fflush(file) == 0;
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !flushed || !closed) {
    // Reports the first step that failed, since later failures usually follow from it.
    const int code = !written ? writeErrno : !flushed ? flushErrno : errno;
    // Only a partial picture goes; never a device or a link given as the path.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular) {
      // ec is ignored here: the caller should hear about the failed write, not the clean-up.
      std::filesystem::remove(path, ec);
    }
    return fail("writing the screenshot " + path.string() + " failed: " + std::strerror(code));
  }
  return true;
}

}  // namespace swell
