#pragma once
// Finding font files. SDL_ttf opens files, not families, so the family is
// resolved through fontconfig ("sans-serif" is DejaVu Sans on Debian). The
// browser build has no fontconfig: its page ships DejaVu Sans as
// /fonts/DejaVuSans.ttf and /fonts/DejaVuSans-Bold.ttf, whatever the family.
#include <string>

namespace swell {

struct FontFiles {
  std::string regular;
  std::string bold;  // falls back to the regular face when there is no bold one
};

// Empty paths when fontconfig knows no font for the family.
FontFiles LocateFontFiles(const std::string& family = "sans-serif");

// Starts the look-up of the family on another thread (fontconfig reads its
// configuration and caches, SDL_ttf loads): a window's run calls it before it
// opens the window, and its first LocateFontFiles of the family takes that
// answer. A call while a look-up is pending does nothing.
void PrefetchFontFiles(const std::string& family = "sans-serif");

}  // namespace swell
