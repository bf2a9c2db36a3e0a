#pragma once
// 32-bit sums that stop at the limits instead of wrapping: a stored count or
// balance that wraps turns a large value into its opposite.
#include <cstdint>
#include <limits>

namespace swell {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  const int64_t difference = int64_t{a} - int64_t{b};
  if (difference > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (difference < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(difference);
}

}  // namespace swell
