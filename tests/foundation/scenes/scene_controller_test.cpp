/*
 * These tests run a SceneController inside a real engine and time its scene loads, additions and
 * unloads on the unscaled clock. Start writes a temporary project with three small scenes,
 * registers the types and loads "Menu", whose one object carries the controller under test. The
 * tests then run frames until a named scene appears or a clock limit passes, and compare the
 * elapsed time with the configured delay.
 */
#include "foundation/scenes/scene_controller.h"

#include <gtest/gtest.h>

#include "foundation/foundation_types.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "support/temp_project.h"

namespace swell {
namespace {

// A power of two is exact in binary, so adding up frames brings no rounding drift; the usual
// tolerance of two steps is 0.03125 s.
constexpr float kStep = 1.0f / 64.0f;

std::string ControllerScene(const std::string& fields) {
  return R"({"objects": [{"name": "Controller", "components": [{"type": "SceneController", "fields": )" +
         fields + "}]}]}";
}

class SceneControllerTest : public ::testing::Test {
 protected:
  void Start(const std::string& controllerFields) {
    project_ =
        std::make_unique<testing::TempProject>(std::vector<std::pair<std::string, std::string>>{
            {"Menu", ControllerScene(controllerFields)},
            {"Game", R"({"objects": [{"name": "Level"}]})"},
            {"Extra", R"({"objects": [{"name": "Bonus"}]})"}});
    // The types are registered before "Menu" loads, because its JSON names SceneController.
    RegisterFoundationTypes();
    engine_ = std::make_unique<Engine>(EngineConfig{project_->Root(), 1, kStep});
    engine_->scenes().LoadSceneNow("Menu");
  }
  // Runs frames until the named scene is loaded; returns the unscaled time then (or -1).
  double TimeUntilLoaded(const std::string& name, double limit = 10) {
    // The limit is a reading of the engine clock, not a span from this call: a second call with
    // limit 6 after one that stopped at 3 has about 3 seconds left.
    while (Time::unscaledTime() < limit) {
      engine_->Frame();
      if (engine_->scenes().GetSceneByName(name) != nullptr) return Time::unscaledTime();
    }
    return -1;
  }
  SceneController& Controller() {
    // Works only while "Menu" is loaded, since the lookup result is dereferenced unchecked; a
    // single-mode switch takes the controller away with its scene.
    return *engine_->scenes()
                .GetSceneByName("Menu")
                ->objects()
                .front()
                ->GetComponent<SceneController>();
  }

  // Declared before the engine so that it is destroyed after it, and the project files outlive the
  // engine that was given their root.
  std::unique_ptr<testing::TempProject> project_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SceneControllerTest, HeldSwitchWaitsForTheDelayEvenWhenLoadingIsQuicker) {
  Start(R"({"processOnAwake": "LoadScene", "sceneName": "Game", "delay": 2})");
  engine_->scenes().SetSimulatedLoadSeconds(0.5);
  const double t = TimeUntilLoaded("Game");
  EXPECT_NEAR(t, 2.0, 2 * kStep);
  EXPECT_EQ(engine_->scenes().GetSceneByName("Menu"), nullptr);  // single mode replaced it
}

TEST_F(SceneControllerTest, ZeroDelaySwitchesAsSoonAsLoaded) {
  Start(R"({"processOnAwake": "LoadScene", "sceneName": "Game"})");
  const double t = TimeUntilLoaded("Game");
  EXPECT_GT(t, 0);
  EXPECT_LE(t, 3 * kStep);
}

TEST_F(SceneControllerTest, TimeScaleZeroKeepsTheSceneWaiting) {
  Start(R"({"processOnAwake": "AddScene", "sceneName": "Extra", "delay": 0.5})");
  Time::SetTimeScale(0);
  // Unscaled time still advances at scale 0, so the loop ends at 3 s although the 0.5 s delay
  // never runs out.
  EXPECT_EQ(TimeUntilLoaded("Extra", 3), -1);
  Time::SetTimeScale(1);
  EXPECT_GT(TimeUntilLoaded("Extra", 6), 3);
  EXPECT_NE(engine_->scenes().GetSceneByName("Menu"), nullptr);  // additive kept it
}

TEST_F(SceneControllerTest, OperationFormsFallBackToTheFields) {
  Start(R"({"sceneName": "Extra", "delay": 1})");
  Controller().LoadAddScene(0.25f);  // name from the field
  EXPECT_NEAR(TimeUntilLoaded("Extra"), 0.25, 2 * kStep);
  Controller().UnloadScene(std::string("Extra"));  // delay from the field
  // The clock already stands near 0.25 here, so the unload delay is measured from this reading.
  const double start = Time::unscaledTime();
  while (engine_->scenes().GetSceneByName("Extra") != nullptr && Time::unscaledTime() < 5)
    engine_->Frame();
  EXPECT_NEAR(Time::unscaledTime() - start, 1.0, 2 * kStep);
}

TEST_F(SceneControllerTest, DeactivatingTheControllerCancelsTheSwitch) {
  Start(R"({"processOnAwake": "LoadScene", "sceneName": "Game", "delay": 1})");
  engine_->Frame();
  // The switch is pending after one frame; waiting until 3 s goes well past its 1 s delay.
  Controller().gameObject().SetActive(false);
  EXPECT_EQ(TimeUntilLoaded("Game", 3), -1);
}

}  // namespace
}  // namespace swell
