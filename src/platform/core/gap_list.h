#pragma once
// A list in the order items were added, whose items know their slot in it, so
// taking one out of tens of thousands costs nothing: it leaves a gap, and the
// gaps close (keeping the order) when the list is next read, or once they are
// half of it (a list nobody reads must not keep a slot for everything it lost).
// `Element` is a raw or a unique pointer to the item; `Slot` the item's member
// that the list keeps.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace swell {

template <class Element, std::size_t std::pointer_traits<Element>::element_type::*Slot>
class GapList {
 public:
  using Item = typename std::pointer_traits<Element>::element_type;

  void Add(Element element) {
    (*element).*Slot = items_.size();
    items_.push_back(std::move(element));
  }
  // Takes the item's element out; an empty element when the item is not here.
  Element Take(const Item& item) {
    const std::size_t slot = item.*Slot;
    if (slot >= items_.size() || Address(items_[slot]) != &item) return Element{};
    Element out = std::move(items_[slot]);
    items_[slot] = Element{};
    ++gaps_;
    if (2 * gaps_ > items_.size()) Close();
    return out;
  }
  // Every element, in order, with no gaps.
  const std::vector<Element>& Items() const {
    if (gaps_ > 0) Close();
    return items_;
  }
  std::size_t Size() const { return items_.size() - gaps_; }
  // Every element at once, in order; the list is left empty.
  std::vector<Element> TakeAll() {
    Close();
    std::vector<Element> all;
    all.swap(items_);
    return all;
  }

 private:
  static const Item* Address(const Element& e) {
    if constexpr (std::is_pointer_v<Element>) {
      return e;
    } else {
      return e.get();
    }
  }
  void Close() const {
    std::size_t kept = 0;
    for (Element& e : items_) {
      if (Address(e) == nullptr) continue;
      (*e).*Slot = kept;
      if (&items_[kept] != &e) items_[kept] = std::move(e);
      ++kept;
    }
    items_.resize(kept);
    gaps_ = 0;
  }

  mutable std::vector<Element> items_;
  mutable std::size_t gaps_ = 0;
};

}  // namespace swell
