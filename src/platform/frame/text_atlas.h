#pragma once
// One texture for every label of the UI pass, so the whole canvas draws in
// as few batches as the renderer can merge: label images are packed on
// shelves into a CPU-side page that is uploaded when it changed, and a white
// corner serves the flat-coloured quads. The texture holds the page's first
// rows only and doubles its height when the labels need more (a title screen
// needs a fraction of the page, and making the whole texture cost a window's
// first frame a few milliseconds in software GL). When the whole page is full
// it starts over with the labels of the current frame.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/text/text_raster.h"

namespace swell {

class TextAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kFirstRows = 256;

  explicit TextAtlas(Renderer& renderer);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  struct Region {
    Vec2 uvMin;
    Vec2 uvMax;
  };
  // Where `image` sits in the page; false when it cannot fit even in an empty page.
  bool Place(const std::shared_ptr<const TextImage>& image, Region& out);
  // The white corner, for flat-coloured quads.
  Region White() const;
  TextureId texture() const { return texture_; }
  // Uploads the rows of the page that labels were added to since the last upload.
  void Upload();
  // How many times regions handed out so far stopped being valid (the page
  // started over, or the texture grew): a frame that saw it happen places again.
  uint64_t changes() const { return changes_; }

 private:
  struct Entry {
    std::weak_ptr<const TextImage> image;
    int x, y, width, height;
  };
  bool Pack(int width, int height, int& x, int& y);
  // Makes the texture tall enough for rows [0, rows); false beyond the page.
  bool Grow(int rows);
  Region RegionOf(const Entry& e) const;
  // An empty page: the white corner, no labels (the pixels must be zero).
  void Begin();
  // Starts over when the page is full.
  void Reset();
  uint8_t* Pixel(int x, int y) const;

  Renderer& renderer_;
  TextureId texture_ = 0;
  // Zeroed by calloc, so a fresh page costs no writes (or page faults) but the
  // rows labels go to.
  std::unique_ptr<uint8_t, decltype(&std::free)> pixels_;
  std::unordered_map<const TextImage*, Entry> entries_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  // Rows changed since the last upload: [dirtyTop_, dirtyBottom_).
  int dirtyTop_ = 0;
  int dirtyBottom_ = 0;
  // The texture is made without contents; rows [0, uploadedRows_) hold the page.
  int uploadedRows_ = 0;
  int textureRows_ = kFirstRows;
  uint64_t changes_ = 0;
};

}  // namespace swell
