// The shop as the game opens it: over the race scene from the title's shop
// button or from --shop, and closed again, leaving the race scene as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/run.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_dump.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"
#include "skins/shop/shop_screen.h"
#include "skins/shop/skin_manager.h"
#include "support/scene_find.h"
#include "support/test_support.h"

namespace swell {
namespace {

using testing::FindIn;

bool UnderModel(const Transform& t) {
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
    if (p->gameObject().name() == "Model") return true;
  }
  return false;
}
bool HoldsModel(const Transform& t) {
  if (t.gameObject().name() == "Model") return true;
  for (const Transform* child : t.children()) {
    if (HoldsModel(*child)) return true;
  }
  return false;
}

// Every object of the race scene, whole; the runner's body moves with its idle
// pose, so its bones are left out and the objects holding it count by placement.
std::string RaceState(const Scene& race) {
  std::string out;
  for (const auto& o : race.objects()) {
    if (UnderModel(o->transform())) continue;
    // Whole millimetres: a resting body settles by float noise from frame to frame.
    const Vec3 at = glm::round(o->transform().position() * 1000.0f);
    out += o->name() + (o->activeSelf() ? " on " : " off ") + std::to_string(int(at.x)) + " " +
           std::to_string(int(at.y)) + " " + std::to_string(int(at.z)) + "\n";
    if (!HoldsModel(o->transform())) out += DumpObject(*o);
  }
  return out;
}

// The first line where two states differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at);
  return a.substr(from, 200) + "\n  vs\n" + b.substr(from, 200);
}

// The race scene after 8 frames, with or without the shop opened over it after
// the second frame and closed after the fifth. Coins spin and runners idle as
// time passes, so the shop's run is held against a run of the same frames.
std::string RaceAfterFrames(bool visitShop) {
  RegisterGameTypes();
  ScopedStore store;
  Engine engine(EngineConfig{testing::AssetsDir(), 1, 1.0f / 60.0f});
  SystemOptions options;
  options.headless = true;
  InstallSystems(engine, options);
  Scene* race = engine.scenes().LoadSceneNow("Game");
  EXPECT_NE(race, nullptr);
  if (race == nullptr) return "";
  engine.RunFrames(2);
  if (visitShop) {
    FindIn(*race, "ShopButton")->GetComponent<Button>()->onClick.Invoke();
    FindIn(*race, "ShopButton")->GetComponent<Button>()->onClick.Invoke();
  }
  engine.RunFrames(3);
  if (visitShop) {
    EXPECT_EQ(engine.scenes().sceneCount(), 2) << "a second press while opening adds nothing";
    Scene* shop = engine.scenes().GetSceneByName("Shop");
    EXPECT_NE(shop, nullptr);
    if (shop == nullptr) return "";
    const SkinManager* manager = FindIn(*shop, "Panel")->GetComponent<SkinManager>();
    EXPECT_EQ(manager->Buttons.size(), manager->Catalogue()->Data().size());
    EXPECT_EQ(Store::Current().GetInt("HeadSkin", -1), 1) << "FancyBoy is the first-run skin";
    FindIn(*shop, "ShopCanvas")->GetComponent<ShopScreen>()->Close();
  }
  engine.RunFrames(3);
  EXPECT_EQ(engine.scenes().GetSceneByName("Shop"), nullptr);
  return RaceState(*race);
}

TEST(ShopRun, OpensOverTheRaceAndClosesWithoutTouchingIt) {
  const std::string untouched = RaceAfterFrames(false);
  const std::string visited = RaceAfterFrames(true);
  EXPECT_TRUE(visited == untouched) << FirstDifference(untouched, visited);
}

TEST(ShopRun, TheShopFlagStartsWithTheShopOpen) {
  testing::TempDir data;
  AppOptions options;
  options.headless = true;
  options.shop = true;
  options.frames = 5;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  options.tracePath = data.File("trace.jsonl");
  ASSERT_EQ(RunGame(options), 0);
  std::ifstream in(options.tracePath);
  std::string loads;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"scene.load\"") != std::string::npos) {
      loads += line.substr(line.find("\"scene\":")) + ";";
    }
  }
  EXPECT_EQ(loads, R"("scene":"Game","mode":"single"};"scene":"Shop","mode":"additive"};)");
}

}  // namespace
}  // namespace swell
