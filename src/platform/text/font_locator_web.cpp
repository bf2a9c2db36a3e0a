#include <sys/stat.h>

#include "platform/core/log.h"
#include "platform/text/font_locator.h"

// The browser has no fontconfig: the page ships Debian's DejaVu Sans files
// in its virtual file system, and every family resolves to them.
namespace swell {

namespace {

constexpr const char* kRegular = "/fonts/DejaVuSans.ttf";
constexpr const char* kBold = "/fonts/DejaVuSans-Bold.ttf";

bool Exists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void PrefetchFontFiles(const std::string&) {}

FontFiles LocateFontFiles(const std::string&) {
  FontFiles files;
  if (!Exists(kRegular)) {
    static bool reported = false;  // once per run, like the desktop's lookup errors
    if (!reported) {
      reported = true;
      Log::Error(std::string("text: the page's font file ") + kRegular + " is missing");
    }
    return files;
  }
  files.regular = kRegular;
  files.bold = Exists(kBold) ? kBold : kRegular;
  return files;
}

}  // namespace swell
