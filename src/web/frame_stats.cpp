/*
 * Picks percentiles from recorded frame times and reads the heap's use from malloc's own figures.
 */
#include "web/frame_stats.h"

#include <malloc.h>

#include <algorithm>

namespace swell {

double FrameStats::Percentile(int percentile) const {
  if (times_.empty()) return 0;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  // Twenty times at 95 give index 19; 100 would give 20, hence the cap.
  const size_t at = std::min(
      sorted.size() - 1, sorted.size() * static_cast<size_t>(std::clamp(percentile, 0, 100)) / 100);
  return sorted[at];
}

size_t HeapInUse() {
  return mallinfo().uordblks;
}

}  // namespace swell
