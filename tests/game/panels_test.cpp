// One panel at a time, in the race scene as the game builds it: every panel
// opened over every other leaves exactly one open, the right one, and only
// that one takes taps (Escape on a panel: pause_test).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/pause/game_pause.h"
#include "foundation/panels/ui_panel.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "skins/shop/shop_screen.h"
#include "support/scene_find.h"
#include "support/test_support.h"

namespace swell {
namespace {

using testing::FindIn;

bool Under(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p != nullptr; p = p->parent()) {
    if (p == &root) return true;
  }
  return false;
}

struct PanelKind {
  const char* name;
  bool asked;  // the player asks for it (refused over a result panel); else the flow shows it
  std::function<void(Scene&)> open;
};

const std::vector<PanelKind>& Kinds() {
  static const std::vector<PanelKind> kinds = {
      {"settings", true, [](Scene& s) { FindIn(s, "Window")->GetComponent<UiPanel>()->Open(); }},
      {"shop", true, [](Scene& s) { FindIn(s, "ShopButton")->GetComponent<ShopScreen>()->Open(); }},
      {"pause", true, [](Scene& s) { FindIn(s, "Pause")->GetComponent<GamePause>()->Pause(); }},
      {"completed", false, [](Scene& s) { FindIn(s, "Completed")->SetActive(true); }},
      {"failed", false, [](Scene& s) { FindIn(s, "Failed")->SetActive(true); }},
  };
  return kinds;
}

class PanelWorld {
 public:
  PanelWorld() : engine_(EngineConfig{testing::AssetsDir(), 1, 1.0f / 60.0f}) {
    RegisterGameTypes();
    SystemOptions options;
    options.headless = true;
    InstallSystems(engine_, options);
    race_ = engine_.scenes().LoadSceneNow("Game");
    engine_.RunFrames(2);
  }
  void Open(const PanelKind& kind) {
    kind.open(*race_);
    engine_.RunFrames(3);  // the shop loads and unloads over a frame or two
  }
  std::vector<UiPanel*> OpenPanels() {
    std::vector<UiPanel*> open;
    for (const auto& scene : engine_.scenes().loadedScenes()) {
      for (const auto& o : scene->objects()) {
        for (UiPanel* p : o->GetComponents<UiPanel>()) {
          if (p->isActiveAndEnabled()) open.push_back(p);
        }
      }
    }
    return open;
  }
  // Screen points whose tap lands outside `panel`, and whether any landed inside.
  std::pair<int, bool> TapsOutside(const UiPanel& panel) {
    int outside = 0;
    bool inside = false;
    for (float x = 5; x < 540; x += 30) {
      for (float y = 5; y < 960; y += 30) {
        if (const Graphic* hit = FindSystem<UiSystem>()->Raycast(Vec2(x, y))) {
          if (Under(hit->transform(), panel.transform())) {
            inside = true;
          } else {
            ++outside;
          }
        }
      }
    }
    return {outside, inside};
  }

 private:
  ScopedStore store_;
  Engine engine_;
  Scene* race_ = nullptr;
};

TEST(Panels, EachOpenedOverEachLeavesOneOpenAndOnlyItTakesTaps) {
  for (const PanelKind& first : Kinds()) {
    for (const PanelKind& second : Kinds()) {
      if (&first == &second) continue;
      SCOPED_TRACE(std::string(second.name) + " over " + first.name);
      PanelWorld world;
      world.Open(first);
      world.Open(second);
      // A panel asked for over a result panel is refused; anything else replaces the first.
      const bool refused = second.asked && !first.asked;
      const std::vector<UiPanel*> open = world.OpenPanels();
      ASSERT_EQ(open.size(), 1u);
      EXPECT_EQ(open[0]->panelName, refused ? first.name : second.name);
      EXPECT_EQ(UiPanel::Top(), open[0]);
      const auto [outside, inside] = world.TapsOutside(*open[0]);
      EXPECT_EQ(outside, 0);
      EXPECT_TRUE(inside);
    }
  }
}

}  // namespace
}  // namespace swell
