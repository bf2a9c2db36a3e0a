/*
 * Packs label images into one square RGBA page, in shelves from left to right, and keeps a texture
 * of it up to date. Place copies an image into pixels_ and returns its texture coordinates; Upload
 * then sends the rows that changed, so a new label reaches the texture only after Upload. When the
 * page is full, Place wipes it and counts this in resets_, and regions returned earlier no longer
 * hold their labels.
 */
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
  dirtyTop_ = 0;
  dirtyBottom_ = kSize;
}

TextAtlas::Region TextAtlas::White() const {
  // The middle of the white corner, 2 pixels in from each edge, so filtering reads no neighbouring
  // pixels.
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
  // Keys are bare addresses, which a new image can reuse once the old one is freed, so an expired
  // entry counts as a miss.
  if (it != entries_.end() && !it->second.image.expired()) {
    out = it->second.region;
    return true;
  }
  int x = 0, y = 0;
  if (!Pack(image->width, image->height, x, y)) {
    Reset();
    ++resets_;
    // Even an empty page can refuse: an image wider than kSize - 5 moves below the white corner to
    // y = 5 and fits only up to kSize - 5 high.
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
  dirtyTop_ = std::min(dirtyTop_, y);
  dirtyBottom_ = std::max(dirtyBottom_, y + image->height);
  return true;
}

void TextAtlas::Upload() {
  if (dirtyTop_ >= dirtyBottom_) return;
  // A counting label adds one small image a frame: send its rows, not the page.
  renderer_.UpdateTextureRows(texture_, kSize, dirtyTop_, dirtyBottom_ - dirtyTop_,
                              &pixels_[static_cast<size_t>(dirtyTop_) * kSize * 4]);
  // An empty range, so that the next Place sets both ends through its min and max.
  dirtyTop_ = kSize;
  dirtyBottom_ = 0;
}

}  // namespace swell
