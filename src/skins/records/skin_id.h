#pragma once
// Identifiers of the skins. The values are stored in players' saves: never renumber.
#include <cstdint>

namespace swell {

enum class SkinID : int32_t {
  A = 1,
  B = 2,
  C = 3,
  D = 4,
  E = 5,
  F = 6,
  G = 7,
  _1 = 100,
  _2 = 101,
  _3 = 102,
  _4 = 103,
};

}  // namespace swell
