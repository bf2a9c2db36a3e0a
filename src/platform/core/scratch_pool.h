#pragma once
// Reusable working lists for engine paths that may re-enter themselves (an
// OnDestroy that destroys another object): each call leases a list, which
// comes back cleared with its capacity when the lease ends, so steady play
// (coins and items destroyed every second) stops allocating once warm.
//
//   ScratchPool<Behaviour*>::Lease list(pool_);
//   list->push_back(b);
#include <utility>
#include <vector>

namespace swell {

template <class T>
class ScratchPool {
 public:
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : pool_(pool) {
      if (!pool_.free_.empty()) {
        list_ = std::move(pool_.free_.back());
        pool_.free_.pop_back();
      }
    }
    ~Lease() {
      list_.clear();
      pool_.free_.push_back(std::move(list_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchPool& pool_;
    std::vector<T> list_;
  };

  // Makes `lists` free lists with room for `capacity` entries each, so the first
  // leases of a steady frame allocate nothing.
  void Warm(size_t lists, size_t capacity) {
    free_.reserve(free_.size() + lists);
    for (size_t i = 0; i < lists; ++i) {
      free_.emplace_back();
      free_.back().reserve(capacity);
    }
  }

 private:
  std::vector<std::vector<T>> free_;
};

}  // namespace swell
