#pragma once
// The 32 collision layers: masks as bit sets, and the table of layer names
// (loaded from the project's settings by the engine).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layer_mask.h"

namespace swell {

class LayerTable {
 public:
  // Names by layer index; empty names leave a layer unnamed. More than 32 names,
  // or a name used twice, is reported and the extra entries are ignored.
  void SetLayerNames(std::vector<std::string> names);
  // -1 when no layer has this name.
  int LayerIndex(std::string_view name) const;
  // Empty for an unnamed or out-of-range layer.
  std::string_view LayerName(int index) const;
  // The union of the named layers; unknown names are reported and skipped.
  LayerMask NameToMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace swell
