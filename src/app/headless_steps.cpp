#include "app/headless_steps.h"

#include <algorithm>
#include <cmath>

namespace swell {

HeadlessSteps StepsFor(float runStep) {
  // A hair of slack so 0.05 is three steps of 1/60, not four.
  const double ratio = static_cast<double>(runStep) / static_cast<double>(kGameStep);
  const int subSteps = std::max(1, static_cast<int>(std::ceil(ratio - 1e-4)));
  if (subSteps == 1) return {1, runStep};
  const float subStep = static_cast<float>(static_cast<double>(runStep) / subSteps);
  // Steps that are whole multiples of the game's step play exactly its frames.
  const bool whole = std::fabs(subStep - kGameStep) <= kGameStep * 1e-4f;
  return {subSteps, whole ? kGameStep : subStep};
}

int64_t RunFramesFor(double seconds, float runStep) {
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(seconds / runStep - 1e-6)));
}

}  // namespace swell
