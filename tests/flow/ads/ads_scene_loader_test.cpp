/*
 * Checks where the loader sends the player after the results screen, when the scene changes, and
 * what happens if the ad scene is not in the build. The scenes are small files in a temporary
 * project, and the engine runs on them with a fixed step of 1/64 s. LoadScene only schedules the
 * change, so the tests run frames until the active scene is another one. The choice of scene
 * depends on the noAds field and on the level in the store, both of which are set before the call.
 */
#include "flow/ads/ads_scene_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "platform/tween/tween_system.h"
#include "support/temp_project.h"

namespace swell {
namespace {

constexpr float kStep = 1.0f / 64.0f;

// A build with a results screen holding the loader, the game and the ad scene.
class AdsSceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFoundationTypes();
    RegisterFlowTypes();
  }
  void Start(bool noAds, float delay) {
    // The old engine has to be gone before the new one is built; assigning alone would construct
    // the second while the first is still alive.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineConfig{project_.Root(), 1, kStep});
    InstallTweens(*engine_);
    engine_->scenes().LoadSceneNow("Results");
    loader_ = FindObjectOfType<AdsSceneLoader>();
    loader_->noAds = noAds;
    loader_->delay = delay;
  }
  std::string ActiveScene() const { return engine_->scenes().GetActiveScene()->name(); }
  // Frames until the results screen is replaced (and the time it took), at most 10 s.
  int FramesUntilReplaced() {
    for (int frame = 1; frame <= 640; ++frame) {
      engine_->Frame();
      if (ActiveScene() != "Results") return frame;
    }
    // No scene change came within the limit; as frames count from 1, this cannot be mistaken for a
    // result.
    return -1;
  }

  testing::TempProject project_{{
      {"Results", R"({"objects": [{"name": "Next", "components": [{"type": "AdsSceneLoader"}]}]})"},
      {"Game", R"({"objects": [{"name": "Race"}]})"},
      {"InterstitialAds", R"({"objects": [{"name": "Card"}]})"},
  }};
  ScopedStore store_;
  // Declared after the project and the store, so it is destroyed before them and never outlives
  // the files it loads from.
  std::unique_ptr<Engine> engine_;
  AdsSceneLoader* loader_ = nullptr;
};

struct Route {
  const char* what;
  std::optional<int32_t> storedLevel;
  bool noAds;
  const char* target;
  std::optional<int32_t> levelAfter;  // what the store holds under "Level" afterwards
};

TEST_F(AdsSceneLoaderTest, RoutesByTheStoredLevel) {
  // The ad scene comes in from level 2. A missing level is read as 0 and stored as such, but with
  // noAds set the store is not touched at all, so the last row still finds no value.
  const Route routes[] = {
      {"no level yet", std::nullopt, false, "Game", 0},
      {"level 1", 1, false, "Game", 1},
      {"level 2", 2, false, "InterstitialAds", 2},
      {"level 7", 7, false, "InterstitialAds", 7},
      {"noAds, level 9", 9, true, "Game", 9},
      {"noAds, no level: nothing read, nothing stored", std::nullopt, true, "Game", std::nullopt},
  };
  for (const Route& r : routes) {
    store_.Get().DeleteAll();
    if (r.storedLevel) store_.Get().SetInt("Level", *r.storedLevel);
    Start(r.noAds, 0);
    loader_->LoadScene();
    EXPECT_EQ(FramesUntilReplaced(), 2)
        << r.what;  // the call fires next frame, the load the one after
    EXPECT_EQ(ActiveScene(), r.target) << r.what;
    const auto level = store_.Get().Find("Level");
    EXPECT_EQ(level ? std::optional<int32_t>(std::get<int32_t>(*level)) : std::nullopt,
              r.levelAfter)
        << r.what;
  }
}

TEST_F(AdsSceneLoaderTest, TheDelayRunsInUnscaledTimeAndOutlivesTheLoader) {
  // At these scales a delay in game time would take 64, 256 and 16 frames, so an equal count for
  // all three proves that the scale is ignored.
  for (float scale : {1.0f, 0.25f, 4.0f}) {
    Start(false, 1.0f);
    Time::SetTimeScale(scale);
    loader_->LoadScene();
    Destroy(&loader_->gameObject());  // the load does not depend on its caller
    // One second is 64 frames; the load is switched in at the frame after.
    EXPECT_EQ(FramesUntilReplaced(), 65) << "time scale " << scale;
    EXPECT_EQ(ActiveScene(), "Game");
    Time::SetTimeScale(1);
  }
}

TEST_F(AdsSceneLoaderTest, EachCallSchedulesItsOwnLoad) {
  Start(false, 0);
  loader_->LoadScene();
  loader_->LoadScene();
  Trace::OpenMemory();
  // With no delay both loads are due after two frames, so four leave room for an unexpected third.
  for (int frame = 0; frame < 4; ++frame) engine_->Frame();
  int loads = 0;
  for (const std::string& line : Trace::TakeLines()) {
    // The text to find spans two neighbouring fields, so it depends on the order in which the
    // trace writes them.
    if (line.find(R"("ev":"scene.active","scene":"Game")") != std::string::npos) ++loads;
  }
  Trace::Close();
  EXPECT_EQ(loads, 2);
}

TEST(AdsSceneLoaderBuild, WithoutTheAdSceneInTheBuildTheNextRaceStillLoads) {
  RegisterFoundationTypes();
  RegisterFlowTypes();
  testing::TempProject project({
      {"Results", R"({"objects": [{"name": "Next", "components": [{"type": "AdsSceneLoader"}]}]})"},
      {"Game", R"({"objects": []})"},
  });
  ScopedStore store;
  // Level 4 would lead to the ad scene, which this project lacks. The loader must log one error
  // and go on to the game, and with its default delay it still manages that in two frames.
  store.Get().SetInt("Level", 4);
  Engine engine(EngineConfig{project.Root(), 1, kStep});
  InstallTweens(engine);
  engine.scenes().LoadSceneNow("Results");
  LogCapture log;
  FindObjectOfType<AdsSceneLoader>()->LoadScene();
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Game");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace swell
