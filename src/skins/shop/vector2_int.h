#pragma once
// An integer 2D vector edited inline ({"x": 3, "y": 2}): the shop's sizes in UI units.
#include <cstdint>

#include "platform/core/fields.h"

namespace swell {

struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;
  static void Describe(RecordFields<Vector2Int>& f) { f("x", &Vector2Int::x)("y", &Vector2Int::y); }
};

}  // namespace swell
