#pragma once
// Bit-for-bit equality of plain values (floats, vectors, quaternions): a sign
// of zero or a NaN counts as a change. Caches that must give exactly what
// recomputing would compare their inputs this way.
#include <cstring>

namespace swell {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace swell
