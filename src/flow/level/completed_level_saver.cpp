/*
 * Stores the next level and invokes savedWithLevel under one SaveBatch, which lives until Start
 * returns.
 */
#include "flow/level/completed_level_saver.h"

#include <algorithm>

#include "flow/level/level_loader.h"
#include "flow/level/level_number.h"
#include "foundation/save/save_util.h"
#include "platform/core/type_registry.h"

namespace swell {

void CompletedLevelSaver::Start() {
  SaveBatch batch;
  // With 5 layouts a stored 3 becomes 4, while a stored 4 or 5 gives 5.
  SaveUtil::SaveInt(id, std::min(LevelLoader::LevelCount(), NextLevelNumber(id)));
  savedWithLevel.Invoke();
}

void CompletedLevelSaver::Describe(TypeBuilder<CompletedLevelSaver>& t) {
  t.Field("id", &CompletedLevelSaver::id)
      .Field("savedWithLevel", &CompletedLevelSaver::savedWithLevel);
}

}  // namespace swell
