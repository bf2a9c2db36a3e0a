/*
 * Keeps rasterised text so that the same text in the same style is drawn once and then shared. A
 * list holds the images, most recently used first, and a hash map finds an image's place in it.
 * Images leave from the back of the list, either in Get when the count or byte limit is passed or
 * in EndFrame when they have gone unused too long.
 */
#include "platform/text/text_raster_cache.h"

#include <functional>

namespace swell {

size_t TextRasterCache::KeyHash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>{}(k.text);
  // The fields overlap once shifted (size 32 sets bit 7, where the outline colour begins), so
  // different styles may share a hash and key equality has to tell them apart.
  const uint64_t style = (uint64_t{k.style.color.Packed()} << 32) ^
                         (static_cast<uint64_t>(k.style.size) << 2) ^ (k.style.bold ? 2u : 0u) ^
                         (k.rich ? 1u : 0u) ^ (static_cast<uint64_t>(k.style.outline) << 20) ^
                         (uint64_t{k.style.outlineColor.Packed()} << 7) ^
                         (static_cast<uint64_t>(k.style.lineAlign) << 28);
  return h ^ (std::hash<uint64_t>{}(style) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// A capacity of 0 becomes 1, or Get would drop each image as soon as it was added.
TextRasterCache::TextRasterCache(const TextMeasure& measure, size_t capacity, size_t budgetBytes)
    : measure_(measure), capacity_(capacity < 1 ? 1 : capacity), budgetBytes_(budgetBytes) {}

std::shared_ptr<const TextImage> TextRasterCache::Text(std::string_view text,
                                                       const TextStyle& style) {
  return Get({text, style, false});
}

std::shared_ptr<const TextImage> TextRasterCache::RichText(std::string_view richText,
                                                           const TextStyle& base) {
  return Get({richText, base, true});
}

void TextRasterCache::Clear() {
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

std::shared_ptr<const TextImage> TextRasterCache::Get(const KeyView& key) {
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    ++hits_;
    // Splicing moves the node without invalidating iterators, so the map's entry stays correct.
    order_.splice(order_.begin(), order_, found->second);
    found->second->lastUsed = frame_;
    return found->second->image;
  }
  ++misses_;
  auto image =
      std::make_shared<const TextImage>(key.rich ? RasterizeRichText(measure_, key.text, key.style)
                                                 : RasterizeText(measure_, key.text, key.style));
  order_.push_front(Entry{Key{std::string(key.text), key.style, key.rich}, image, frame_});
  entries_.emplace(order_.front().key, order_.begin());
  bytes_ += image->rgba.size();
  // The newest image stays even when it alone is over the budget.
  while (entries_.size() > capacity_ || (bytes_ > budgetBytes_ && entries_.size() > 1))
    DropOldest();
  // The caller shares ownership, so the image outlives its removal from the cache.
  return image;
}

void TextRasterCache::EndFrame() {
  // Each use moves an entry to the front and stamps it with the current frame, so the back is the
  // longest unused and the loop can stop at the first recent one.
  ++frame_;
  while (!order_.empty() && frame_ - order_.back().lastUsed > kUnusedFrames) DropOldest();
}

void TextRasterCache::DropOldest() {
  // The size and the key are read from the list entry, so it is popped last.
  bytes_ -= order_.back().image->rgba.size();
  entries_.erase(order_.back().key);
  order_.pop_back();
}

}  // namespace swell
