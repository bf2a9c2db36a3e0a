#pragma once
// Rasterised labels kept for reuse, keyed by (text, size, colour, bold, rich
// or plain). The least recently used images are dropped beyond the capacity
// (a count) or beyond the byte budget (their pixels), and, once the owner
// counts frames (EndFrame), images not used for kUnusedFrames frames. Labels
// whose text changes (a counting money label, a timer) cannot grow the cache
// without end, nor can a few hundred large labels: the cache holds at most
// the budget plus the newest image, and in a steady run what the last frames
// showed. Images are shared: a dropped image lives on while a
// texture upload still holds it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/text_raster.h"

namespace swell {

class TextRasterCache {
 public:
  // The label atlas's page: every label one frame can show fits it (at 540 x 960
  // the game's busiest frame shows about 0.65 MB of labels, at 1080 x 2340 four times that).
  static constexpr size_t kDefaultBudgetBytes = size_t{4} << 20;
  // Two seconds at 60 frames a second.
  static constexpr uint64_t kUnusedFrames = 120;

  explicit TextRasterCache(const TextMeasure& measure, size_t capacity = 256,
                           size_t budgetBytes = kDefaultBudgetBytes);

  std::shared_ptr<const TextImage> Text(std::string_view text, const TextStyle& style);
  std::shared_ptr<const TextImage> RichText(std::string_view richText, const TextStyle& base);

  size_t Size() const { return entries_.size(); }
  // The pixel bytes of the images kept.
  size_t Bytes() const { return bytes_; }
  size_t Hits() const { return hits_; }
  size_t Misses() const { return misses_; }
  // Ends a frame: drops the images no frame used for kUnusedFrames frames.
  void EndFrame();
  void Clear();

 private:
  struct Key {
    std::string text;
    TextStyle style;
    bool rich = false;
  };
  struct KeyView {
    std::string_view text;
    TextStyle style;
    bool rich = false;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.style, k.rich}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.text, k.style, k.rich}; }
    static const KeyView& View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const KeyView& x = View(a);
      const KeyView& y = View(b);
      return x.rich == y.rich && x.style == y.style && x.text == y.text;
    }
  };
  struct Entry {
    Key key;
    std::shared_ptr<const TextImage> image;
    uint64_t lastUsed = 0;  // the frame that last asked for it
  };
  using Order = std::list<Entry>;

  std::shared_ptr<const TextImage> Get(const KeyView& key);
  void DropOldest();

  const TextMeasure& measure_;
  size_t capacity_;
  size_t budgetBytes_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  Order order_;  // most recently used first
  std::unordered_map<Key, Order::iterator, KeyHash, KeyEqual> entries_;
  size_t hits_ = 0;
  size_t misses_ = 0;
};

}  // namespace swell
