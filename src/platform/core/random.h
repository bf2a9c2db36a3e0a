#pragma once
// The one seedable random source of the game. Same seed, same sequence, on
// every compiler (the distributions are our own, not the standard library's).
#include <cstdint>

namespace swell {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends included.
  static float value();
  static uint32_t NextUInt();
};

}  // namespace swell
