/*
 * Reads a whole regular file into a string, checking type and size before opening it, and words
 * each failure status for the loaders' messages. The size cap is tested twice, once on the
 * reported size and again on the bytes actually read.
 */
#include "platform/core/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/asset_limits.h"

namespace swell {

namespace fs = std::filesystem;

TextFileStatus ReadTextFile(const std::string& path, std::string& out) {
  std::error_code ec;
  // The type is asked before opening: opening a pipe would wait for a writer.
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return TextFileStatus::Missing;
  if (!fs::is_regular_file(status)) return TextFileStatus::NotRegular;
  const auto size = fs::file_size(path, ec);
  if (ec) return TextFileStatus::Unreadable;
  if (size > asset_limits::kMaxFileBytes) return TextFileStatus::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return TextFileStatus::Unreadable;
  out.clear();
  out.reserve(size);
  // A file that grows while it is read stops at the cap all the same.
  char buffer[1 << 16];
  // The last, short block makes read fail while gcount still reports its bytes, so both are
  // tested: a 100,000-byte file arrives as 65,536 and then 34,464 bytes.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.append(buffer, static_cast<size_t>(in.gcount()));
    if (out.size() > asset_limits::kMaxFileBytes) return TextFileStatus::TooLarge;
  }
  // Reaching the end of the file sets eofbit and failbit but not badbit, so a normal finish passes
  // here.
  if (in.bad()) return TextFileStatus::Unreadable;
  return TextFileStatus::Read;
}

std::string TextFileProblem(TextFileStatus status, const std::string& kind) {
  switch (status) {
    case TextFileStatus::Read:
      return "";
    case TextFileStatus::Missing:
      return "no such " + kind + " file";
    case TextFileStatus::NotRegular:
      return "not a regular file (a folder, device or pipe); a " + kind + " must be a regular file";
    // Shifting right by 20 turns bytes into whole MiB.
    case TextFileStatus::TooLarge:
      return "larger than " + std::to_string(asset_limits::kMaxFileBytes >> 20) + " MiB; a " +
             kind + " file may be at most that";
    case TextFileStatus::Unreadable:
      return "cannot read the " + kind + " file";
  }
  return "";
}

}  // namespace swell
