#include "platform/frame/text_atlas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace swell {

namespace {
constexpr int kWhite = 4;  // the white corner is kWhite x kWhite pixels
constexpr int kPad = 1;    // a transparent pixel between labels against bleeding
constexpr size_t kPageBytes = static_cast<size_t>(TextAtlas::kSize) * TextAtlas::kSize * 4;

uint8_t* ZeroedPage() {
  auto* page = static_cast<uint8_t*>(std::calloc(kPageBytes, 1));
  if (page == nullptr) throw std::bad_alloc();
  return page;
}
}  // namespace

// The page is 4 MB; filling it and a texture as large at once cost a window's
// start-up about 8 ms in software GL. The texture gets its rows as labels
// arrive (Upload), starting with the white corner.
TextAtlas::TextAtlas(Renderer& renderer) : renderer_(renderer), pixels_(ZeroedPage(), &std::free) {
  Begin();
  texture_ = renderer_.CreateTexture(kSize, textureRows_, nullptr);
  dirtyTop_ = 0;
  dirtyBottom_ = kWhite;
}

TextAtlas::~TextAtlas() {
  renderer_.DestroyTexture(texture_);
}

uint8_t* TextAtlas::Pixel(int x, int y) const {
  return pixels_.get() + (static_cast<size_t>(y) * kSize + x) * 4;
}

void TextAtlas::Begin() {
  for (int y = 0; y < kWhite; ++y) std::memset(Pixel(0, y), 255, kWhite * 4);
  entries_.clear();
  shelfX_ = kWhite + kPad;
  shelfY_ = 0;
  shelfHeight_ = kWhite;
}

void TextAtlas::Reset() {
  std::memset(pixels_.get(), 0, kPageBytes);
  Begin();
  dirtyTop_ = 0;
  dirtyBottom_ = kSize;
}

TextAtlas::Region TextAtlas::White() const {
  const float c = kWhite * 0.5f;
  return {{c / kSize, c / static_cast<float>(textureRows_)},
          {c / kSize, c / static_cast<float>(textureRows_)}};
}

TextAtlas::Region TextAtlas::RegionOf(const Entry& e) const {
  const auto rows = static_cast<float>(textureRows_);
  return {{static_cast<float>(e.x) / kSize, static_cast<float>(e.y) / rows},
          {static_cast<float>(e.x + e.width) / kSize, static_cast<float>(e.y + e.height) / rows}};
}

bool TextAtlas::Grow(int rows) {
  if (rows <= textureRows_) return true;
  if (rows > kSize) return false;
  while (textureRows_ < rows) textureRows_ *= 2;
  // A texture of the new height, with every row of the page sent again.
  renderer_.UpdateTexture(texture_, kSize, textureRows_, nullptr);
  uploadedRows_ = 0;
  dirtyTop_ = 0;
  dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + shelfHeight_);
  ++changes_;
  return true;
}

bool TextAtlas::Pack(int width, int height, int& x, int& y) {
  if (shelfX_ + width > kSize) {
    shelfY_ += shelfHeight_ + kPad;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (!Grow(shelfY_ + height)) return false;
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
    out = RegionOf(it->second);
    return true;
  }
  int x = 0, y = 0;
  if (!Pack(image->width, image->height, x, y)) {
    Reset();
    ++changes_;
    if (!Pack(image->width, image->height, x, y)) return false;
  }
  for (int row = 0; row < image->height; ++row) {
    std::memcpy(Pixel(x, y + row), image->Pixel(0, row), static_cast<size_t>(image->width) * 4);
  }
  const Entry& entry = entries_[image.get()] = {image, x, y, image->width, image->height};
  out = RegionOf(entry);
  dirtyTop_ = std::min(dirtyTop_, y);
  dirtyBottom_ = std::max(dirtyBottom_, y + image->height);
  return true;
}

void TextAtlas::Upload() {
  if (dirtyTop_ >= dirtyBottom_) return;
  // A counting label adds one small image a frame: send its rows, not the page.
  // Rows never sent yet go too (the texture holds nothing there), and the
  // padding row under the labels, which filtering reads.
  const int top = std::min(dirtyTop_, uploadedRows_);
  const int bottom = std::min(textureRows_, dirtyBottom_ + kPad);
  renderer_.UpdateTextureRows(texture_, kSize, top, bottom - top, Pixel(0, top));
  uploadedRows_ = std::max(uploadedRows_, bottom);
  dirtyTop_ = kSize;
  dirtyBottom_ = 0;
}

}  // namespace swell
