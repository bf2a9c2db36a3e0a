/*
 * Registers the tween enums as name and number pairs; ease names come from EaseName, while the
 * loop and rotate mode pairs are literals that must match their enums.
 */
#include "platform/core/type_registry.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_types.h"

namespace swell {

void RegisterTweenTypes() {
  auto& registry = TypeRegistry::Get();
  std::vector<std::pair<std::string, int64_t>> eases;
  for (int i = 0; i < kEaseCount; ++i) eases.emplace_back(EaseName(static_cast<Ease>(i)), i);
  registry.AddEnum<Ease>(std::move(eases));
  registry.AddEnum<LoopType>({{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
  registry.AddEnum<RotateMode>({{"Fast", 0}, {"FastBeyond360", 1}});
}

}  // namespace swell
