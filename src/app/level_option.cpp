/*
 * Checks the layout asked for against the scene's LevelLoader and hands it over, so the scene has
 * to be loaded first. A negative level means none was asked for and counts as success.
 */
#include "app/level_option.h"

#include "app/command_line.h"
#include "flow/level/level_loader.h"
#include "platform/core/scene_manager.h"

namespace swell {

bool ApplyLevelOption(const AppOptions& options, std::string& error) {
  if (options.level < 0) return true;
  LevelLoader* loader = FindObjectOfType<LevelLoader>();
  if (loader == nullptr) {
    error = "--level: the scene has no level list";
    return false;
  }
  const int count = loader->MaxLevelNumber();
  // Layouts count from 0: with 5 of them, 4 is the last accepted and 5 is refused.
  if (options.level >= count) {
    error = "--level " + std::to_string(options.level) + " is out of range: there are " +
            std::to_string(count) + " layouts" +
            (count > 0 ? " (0 to " + std::to_string(count - 1) + ")" : "");
    return false;
  }
  loader->SetDebugLevel(options.level);
  return true;
}

}  // namespace swell
