/*
 * Uses the stored level to pick one scene name and loads that scene additively, so the scenes
 * already loaded stay.
 */
#include "flow/level/level_scene_loader.h"

#include <algorithm>

#include "foundation/save/save_util.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"

namespace swell {

void LevelSceneLoader::Start() {
  const int count = static_cast<int>(levels.size());
  SetLevelCount(count);
  level = SaveUtil::LoadInt(id, 0);
  // Returns before the clamp, whose upper bound would be -1 for an empty list.
  if (count == 0) {
    Log::Error("LevelSceneLoader on '" + gameObject().name() +
               "': the list of level scenes is empty.");
    return;
  }
  // With 3 scenes, a stored 5 picks index 2 and -1 picks 0; the saved value is not changed.
  const int index = std::clamp(level, 0, count - 1);
  Engine::Current().scenes().LoadSceneAsync(levels[static_cast<size_t>(index)],
                                            LoadSceneMode::Additive);
}

void LevelSceneLoader::Describe(TypeBuilder<LevelSceneLoader>& t) {
  t.Field("id", &LevelSceneLoader::id).Field("levels", &LevelSceneLoader::levels);
}

}  // namespace swell
