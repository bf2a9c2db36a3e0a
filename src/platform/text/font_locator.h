#pragma once
// Finding font files. SDL_ttf opens files, not families, so the family is
// resolved through fontconfig ("sans-serif" is DejaVu Sans on Debian).
#include <string>

namespace swell {

struct FontFiles {
  std::string regular;
  std::string bold;  // falls back to the regular face when there is no bold one
};

// Empty paths when fontconfig knows no font for the family.
FontFiles LocateFontFiles(const std::string& family = "sans-serif");

}  // namespace swell
