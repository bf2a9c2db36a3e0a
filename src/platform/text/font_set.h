#pragma once
// Inside the text library: SDL_ttf fonts of one family, opened per size and
// weight on first use and kept open.
#include <memory>
#include <unordered_map>

#include "platform/text/font_locator.h"

typedef struct _TTF_Font TTF_Font;

namespace swell {

struct TtfLibrary;

class FontSet {
 public:
  explicit FontSet(FontFiles files);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // False when no face could be opened: callers then use fixed metrics.
  bool HasFonts() const { return available_; }
  // Nullptr without fonts. Sizes are clamped to 1..kMaxFontSize.
  TTF_Font* Get(int size, bool bold);
  // SDL_ttf's functions, for the fonts Get() gave (only valid then).
  const TtfLibrary& Ttf() const { return *ttf_; }

 private:
  FontFiles files_;
  const TtfLibrary* ttf_ = nullptr;
  bool ttfStarted_ = false;
  bool available_ = false;
  std::unordered_map<int, TTF_Font*> open_;
};

inline constexpr int kMaxFontSize = 512;

}  // namespace swell
