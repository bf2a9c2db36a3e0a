// The player's runner wears what the shop chose at once, and rivals never
// wear it: an unlock re-dresses the title runner in the frame that handles it,
// with its body scales and animation state, and twenty levels dress their
// computer runners in other skins only.
#include <gtest/gtest.h>

#include <string>

#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"
#include "race/runner/cpu_player.h"
#include "race/runner/my_player.h"
#include "skins/shop/skin_unlocker.h"
#include "support/scene_find.h"
#include "support/test_support.h"

namespace swell {
namespace {

using testing::FindIn;

// Builds a headless world around the Game scene and compares the skin that the player wears with
// the stored choice and with the rivals' skins. The constructor registers types and installs
// systems before it loads the scene. One test goes through the shop: click, wait for its scene,
// unlock, then look at the runner one frame later. The other writes the choice to the store and
// reloads the scene, once per level.
struct GameWorld {
  explicit GameWorld(uint64_t seed)
      : engine(EngineConfig{testing::AssetsDir(), seed, 1.0f / 60.0f}) {
    RegisterGameTypes();
    SystemOptions options;
    options.headless = true;
    InstallSystems(engine, options);
    race = engine.scenes().LoadSceneNow("Game");
  }
  // Declared before the engine, so it is created first and destroyed last, and the engine has its
  // store for its whole life.
  ScopedStore store;
  Engine engine;
  Scene* race = nullptr;
};

TEST(SkinDressing, AnUnlockReDressesTheTitleRunnerInTheFrameThatHandlesIt) {
  GameWorld world(1);
  world.engine.RunFrames(2);
  MyPlayer* player = FindIn(*world.race, "Player")->GetComponent<MyPlayer>();
  ASSERT_NE(player->Worn(), nullptr);
  EXPECT_EQ(player->Worn()->assetName(), "FancyBoy");
  player->FluctChest(0.75f);
  player->FluctFoot(0.75f);
  // 40 frames at 1/60 s are about 0.67 s, enough for the growth to finish before the scales are
  // compared.
  world.engine.RunFrames(40);  // the bones grow over half a second
  const std::string state(player->GetAnimator()->CurrentStateName());

  FindIn(*world.race, "ShopButton")->GetComponent<Button>()->onClick.Invoke();
  world.engine.RunFrames(3);
  Scene* shop = world.engine.scenes().GetSceneByName("Shop");
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(FindIn(*shop, "Panel")->GetComponent<SkinUnlocker>()->UnlockRandom());
  const int32_t chosen = Store::Current().GetInt("HeadSkin", -1);
  // Exactly one frame: running more would let a late change of body pass.
  world.engine.RunFrames(1);

  ASSERT_NE(player->Worn(), nullptr);
  EXPECT_EQ(static_cast<int32_t>(player->Worn()->ID()), chosen);
  ASSERT_TRUE(player->ChestT && player->FootTL && player->HeadT);
  EXPECT_TRUE(player->ChestT->IsChildOf(player->Model()->transform()));
  EXPECT_FLOAT_EQ(player->ChestT->localScale().x, player->ChestScale());
  EXPECT_FLOAT_EQ(player->FootTL->localScale().x, player->FootScale());
  EXPECT_FLOAT_EQ(player->HeadT->localScale().x, player->HeadScale());
  EXPECT_EQ(player->Model()->transform().childCount(), 1u) << "the old body is gone";
  EXPECT_EQ(player->GetAnimator()->CurrentStateName(), state);
  for (CPUPlayer* rival : FindObjectsOfType<CPUPlayer>()) EXPECT_NE(rival->Worn(), player->Worn());
}

TEST(SkinDressing, RivalsNeverWearThePlayersSkinOverTwentyLevels) {
  // Eleven ids over twenty levels: level % 11 starts again at level 11 with id 1 and ends at level
  // 19 with index 8, id 101, so each id is worn at least once.
  const int32_t skinIds[] = {1, 2, 3, 4, 5, 6, 7, 100, 101, 102, 103};
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    GameWorld world(static_cast<uint64_t>(level) + 1);
    // These writes need the world's own store, so they follow its constructor, which has by then
    // loaded Game without them; the second load below is the one that starts with both keys set.
    Store::Current().SetInt("Level", level);
    Store::Current().SetInt("HeadSkin", skinIds[level % 11]);
    world.race = world.engine.scenes().LoadSceneNow("Game");
    world.engine.RunFrames(2);
    const MyPlayer* player = FindObjectOfType<MyPlayer>();
    ASSERT_NE(player->Worn(), nullptr);
    const auto rivals = FindObjectsOfType<CPUPlayer>();
    // Without a rival the loop below would compare nothing and the level would pass.
    ASSERT_FALSE(rivals.empty());
    for (const CPUPlayer* rival : rivals) {
      ASSERT_NE(rival->Worn(), nullptr);
      EXPECT_NE(rival->Worn(), player->Worn()) << rival->Worn()->assetName();
    }
  }
}

}  // namespace
}  // namespace swell
