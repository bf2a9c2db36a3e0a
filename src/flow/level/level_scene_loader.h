#pragma once
// The other way to lay out levels: one scene per level, added to the loaded
// scenes at start (the game scene uses LevelLoader instead).
#include <string>
#include <vector>

#include "foundation/save/save_id.h"
#include "platform/core/component.h"
#include "platform/core/world_value.h"

namespace swell {

template <class T>
class TypeBuilder;

class LevelSceneLoader : public Behaviour {
 public:
  // The number of level scenes of the loader that started last in this world (0 before any).
  static int LevelCount() { return levelCount_; }

  void Start() override;

  static void Describe(TypeBuilder<LevelSceneLoader>& t);

 private:
  static void SetLevelCount(int count) { levelCount_ = count; }

  static constexpr WorldValue<struct SceneLevelCountOfWorld, int> levelCount_{};

  SaveID id = SaveID::Level;
  std::vector<std::string> levels;  // scene names, in play order
  int level = 0;
};

}  // namespace swell
