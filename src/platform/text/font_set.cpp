/*
 * Starts SDL_ttf and opens one trial face when built, then hands out faces that are opened on
 * demand, cached by size and weight, and closed before SDL_ttf stops.
 */
#include "platform/text/font_set.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/startup_timings.h"
#include "platform/text/ttf_library.h"

namespace swell {

FontSet::FontSet(FontFiles files) : files_(std::move(files)) {
  if (files_.regular.empty()) return;
  ttf_ = LoadTtfLibrary();
  if (ttf_ == nullptr) return;
  ttfStarted_ = ttf_->Init() == 0;
  if (!ttfStarted_) {
    Log::Error(std::string("text: SDL_ttf did not start: ") + ttf_->GetError());
    return;
  }
  // Open one face now so a broken file is found at once, not mid-frame.
  available_ = true;
  // Get refuses while available_ is false, so the flag is raised for this trial call and then
  // takes its outcome.
  available_ = Get(16, false) != nullptr;
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) ttf_->CloseFont(font);
  if (ttfStarted_) ttf_->Quit();
}

TTF_Font* FontSet::Get(int size, bool bold) {
  if (!available_) return nullptr;
  size = std::clamp(size, 1, kMaxFontSize);
  // Size and weight share one int: 16 regular is 32, 16 bold is 33.
  const int key = size * 2 + (bold ? 1 : 0);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  StartupTimings::Scope timing(StartupPhase::Fonts);
  const std::string& path = bold && !files_.bold.empty() ? files_.bold : files_.regular;
  TTF_Font* font = ttf_->OpenFont(path.c_str(), size);
  // A regular face opened in place of bold is still cached under the bold key.
  if (font == nullptr && bold) font = ttf_->OpenFont(files_.regular.c_str(), size);
  if (font == nullptr) {
    Log::Error("text: cannot open font " + path + ": " + ttf_->GetError());
    return nullptr;
  }
  open_.emplace(key, font);
  return font;
}

}  // namespace swell
