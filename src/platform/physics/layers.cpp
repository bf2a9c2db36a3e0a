/*
 * Maps collision layer indices to names and back, and turns lists of names into masks. Setting
 * names replaces the whole table, and lookups scan it from index 0. An empty name never matches,
 * because it marks a layer without a name.
 */
#include "platform/physics/layers.h"

#include <string>

#include "platform/core/log.h"

namespace swell {

void LayerTable::SetLayerNames(std::vector<std::string> names) {
  if (names.size() > static_cast<size_t>(kLayerCount)) {
    Log::Error("LayerTable: " + std::to_string(names.size()) + " layer names given, only " +
               std::to_string(kLayerCount) + " layers exist; the rest are ignored");
    names.resize(kLayerCount);
  }
  // Cleared first so that the duplicate check sees only names from this call. Given "A", "", "A",
  // index 0 takes "A", while index 2 is reported and stays empty.
  names_ = {};
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    if (LayerIndex(names[i]) >= 0) {
      Log::Error("LayerTable: layer name \"" + names[i] + "\" is used twice; layer " +
                 std::to_string(i) + " stays unnamed");
      continue;
    }
    names_[i] = std::move(names[i]);
  }
}

int LayerTable::LayerIndex(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

std::string_view LayerTable::LayerName(int index) const {
  if (index < 0 || index >= kLayerCount) return {};
  return names_[index];
}

LayerMask LayerTable::NameToMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    const int index = LayerIndex(name);
    if (index < 0) {
      Log::Warning("LayerTable: no layer is named \"" + std::string(name) + "\"");
      continue;
    }
    mask = mask | LayerMask::Of(index);
  }
  return mask;
}

}  // namespace swell
