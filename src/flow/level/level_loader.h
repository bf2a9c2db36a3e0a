#pragma once
// Builds the current level when the game scene starts: a copy of the current
// layout for the player's runner at the layout's own place (x = 0), and
// COURCE_INTERVAL apart along -x one more copy per extra course, each with a
// computer runner. The stored level counts the levels won; after the last
// layout the last one repeats.
#include <string>
#include <vector>

#include "flow/level/level_info.h"
#include "foundation/save/save_id.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/template_ref.h"
#include "platform/core/world_value.h"

namespace swell {

template <class T>
class TypeBuilder;

class LevelLoader : public Behaviour {
 public:
  static constexpr float COURCE_INTERVAL = 8.0f;

  // The number of layouts of the loader that started last in this world (0 before any).
  static int LevelCount() { return levelCount_; }
  int MaxLevelNumber() const { return static_cast<int>(levels.size()); }

  void Start() override;

  // What is wrong with this loader's editor values ("" when nothing): an empty
  // layout list, a debug level past its end, a missing layout or runner template.
  // Loads every layout; a start loads and checks only the one it builds.
  std::vector<std::string> AuthoringProblems() const;

  int DebugLevel() const { return debugLevel; }
  void SetDebugLevel(int value) { debugLevel = value; }
  LevelInfo* Info() const { return info.Get(); }
  // The layout index built at start (-1 before, or when nothing could be built).
  int BuiltLayout() const { return builtLayout_; }

  static void Describe(TypeBuilder<LevelLoader>& t);

 private:
  static void SetLevelCount(int count) { levelCount_ = count; }
  // Builds the layout at `index`: the player's course and its extra courses.
  void Build(int index);
  // The list's own problems (empty, debug level past its end).
  std::vector<std::string> ListProblems() const;
  // The layout at `index` (loaded on first use); nullptr when it cannot load.
  LevelInfo* Layout(int index) const;

  static constexpr WorldValue<struct LevelCountOfWorld, int> levelCount_{};

  int debugLevel = -1;
  SaveID id = SaveID::Level;
  Ref<GameObject> cpu;
  // Layout templates, loaded when first built: a run loads the one it plays.
  std::vector<TemplateRef> levels;
  Ref<LevelInfo> info;
  Ref<LevelInfo> tempInfo;
  int level = 0;
  int builtLayout_ = -1;
};

}  // namespace swell
