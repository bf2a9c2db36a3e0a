#include "app/text_atlas.h"

#include <algorithm>
#include <cstring>

namespace swell {

namespace {
constexpr int kWhite = 4;  // the white corner is kWhite x kWhite pixels
constexpr int kPad = 1;    // a transparent pixel between labels against bleeding
}  // namespace

TextAtlas::TextAtlas(Renderer& renderer)
    : renderer_(renderer), pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
  Reset();
  texture_ = renderer_.CreateTexture(kSize, kSize, pixels_.data());
}

TextAtlas::~TextAtlas() {
  renderer_.DestroyTexture(texture_);
}

void TextAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (int y = 0; y < kWhite; ++y) {
    for (int x = 0; x < kWhite; ++x)
      std::memset(&pixels_[(static_cast<size_t>(y) * kSize + x) * 4], 255, 4);
  }
  entries_.clear();
  shelfX_ = kWhite + kPad;
  shelfY_ = 0;
  shelfHeight_ = kWhite;
  dirty_ = true;
}

TextAtlas::Region TextAtlas::White() const {
  const float c = (kWhite * 0.5f) / kSize;
  return {{c, c}, {c, c}};
}

bool TextAtlas::Pack(int width, int height, int& x, int& y) {
  if (shelfX_ + width > kSize) {
    shelfY_ += shelfHeight_ + kPad;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPad;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

bool TextAtlas::Place(const std::shared_ptr<const TextImage>& image, Region& out) {
  if (image->width > kSize || image->height > kSize) return false;
  auto it = entries_.find(image.get());
  if (it != entries_.end() && !it->second.image.expired()) {
    out = it->second.region;
    return true;
  }
  int x = 0, y = 0;
  if (!Pack(image->width, image->height, x, y)) {
    Reset();
    ++resets_;
    if (!Pack(image->width, image->height, x, y)) return false;
  }
  for (int row = 0; row < image->height; ++row) {
    std::memcpy(&pixels_[(static_cast<size_t>(y + row) * kSize + x) * 4], image->Pixel(0, row),
                static_cast<size_t>(image->width) * 4);
  }
  out = {{static_cast<float>(x) / kSize, static_cast<float>(y) / kSize},
         {static_cast<float>(x + image->width) / kSize,
          static_cast<float>(y + image->height) / kSize}};
  entries_[image.get()] = {image, out};
  dirty_ = true;
  return true;
}

void TextAtlas::Upload() {
  if (!dirty_) return;
  renderer_.UpdateTexture(texture_, kSize, kSize, pixels_.data());
  dirty_ = false;
}

}  // namespace swell
