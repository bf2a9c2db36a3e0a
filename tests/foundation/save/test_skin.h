#pragma once
// A stand-in for the game's skin ids, written under the same names.
#include <cstdint>

#include "platform/store/nrbf_codec.h"

namespace swell {

enum class TestSkin : int32_t { A = 1, B = 2, C = 3, G = 7, _1 = 100, _4 = 103 };

template <>
struct NrbfEnumName<TestSkin> {
  static constexpr const char* type = "SwellSprint.SkinID";
  static constexpr const char* library = kSwellSprintLibrary;
};

}  // namespace swell
