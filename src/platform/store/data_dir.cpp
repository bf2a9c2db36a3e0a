#include "platform/store/data_dir.h"

#include <cstdlib>
#include <filesystem>

namespace swell {

std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  // Relative XDG values are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "swellsprint").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return (fs::path(home) / ".local" / "share" / "swellsprint").string();
  }
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return ((ec ? fs::path(".") : here) / "swellsprint-data").string();
}

}  // namespace swell
