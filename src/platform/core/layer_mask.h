#pragma once
// A set of layers (bit i = layer i) and the layer names of the project
// settings (assets/project.json).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace swell {

inline constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u};
  }
  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;

  // By the names of the current engine's project settings.
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace swell
