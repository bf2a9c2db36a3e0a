#pragma once
// Frame times and heap figures for the page's budgets (bench=1).
#include <cstddef>
#include <vector>

namespace swell {

class FrameStats {
 public:
  void Add(double ms) { times_.push_back(ms); }
  // The given percentile (0..100) of the times since the last Reset; 0 with none.
  double Percentile(int percentile) const;
  int Count() const { return static_cast<int>(times_.size()); }
  void Reset() { times_.clear(); }

 private:
  std::vector<double> times_;
};

// Bytes of the heap in use (allocated and not freed).
size_t HeapInUse();

}  // namespace swell
