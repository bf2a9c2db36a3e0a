/*
 * Checks a requested level number against the scene's LevelLoader, then either hands it over as
 * the debug level or explains the refusal.
 */
#include "game/level_option.h"

#include "flow/level/level_loader.h"
#include "platform/core/scene_manager.h"

namespace swell {

bool ApplyLevelOption(int level, std::string& error) {
  if (level < 0) return true;
  LevelLoader* loader = FindObjectOfType<LevelLoader>();
  if (loader == nullptr) {
    error = "--level: the scene has no level list";
    return false;
  }
  // Used as a count, not as the highest valid number: with 5 layouts, 4 passes and 5 fails. With
  // none, even 0 fails and the message leaves out the range.
  const int count = loader->MaxLevelNumber();
  if (level >= count) {
    error = "--level " + std::to_string(level) + " is out of range: there are " +
            std::to_string(count) + " layouts" +
            (count > 0 ? " (0 to " + std::to_string(count - 1) + ")" : "");
    return false;
  }
  loader->SetDebugLevel(level);
  return true;
}

}  // namespace swell
