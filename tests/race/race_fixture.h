#pragma once
// Shared set-up of the race tests: every game class registered, the app's
// engine systems installed (headless), an in-memory store, and small inline
// scenes with a runner wearing the real "FancyBoy" skin.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/state/game_state_manager.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "race/goal/goal.h"
#include "race/runner/my_player.h"
#include "support/engine_fixture.h"

namespace swell::testing {

// When each phase list of the game state machine last fired, in unscaled time
// (-1: never), and how often.
struct PhaseClock {
  double ready = -1, start = -1, end = -1, completed = -1, failed = -1;
  double startScaled = -1, readyScaled = -1;
  int ends = 0, completions = 0, failures = 0;

  void Attach(GameStateManager& state) {
    state.ReadyEvent.AddListener([this] {
      ready = Time::unscaledTime();
      readyScaled = Time::time();
    });
    state.StartEvent.AddListener([this] {
      start = Time::unscaledTime();
      startScaled = Time::time();
    });
    state.EndEvent.AddListener([this] {
      end = Time::unscaledTime();
      ++ends;
    });
    state.CompletedEvent.AddListener([this] {
      completed = Time::unscaledTime();
      ++completions;
    });
    state.FailedEvent.AddListener([this] {
      failed = Time::unscaledTime();
      ++failures;
    });
  }
};

// A runner scene: the managers, flat "Terrain" ground (or `ground`), and one
// runner of class `runnerClass` at `start` with a capsule like the game's.
inline std::string RunnerScene(const std::string& runnerClass,
                               const std::string& start = "[0, 0, 0]",
                               const std::string& ground = "", const std::string& extra = "") {
  const std::string flat = R"(
    {"name": "Ground", "layer": "Terrain", "position": [0, -0.5, 100], "scale": [20, 1, 240],
     "components": [{"type": "BoxCollider"}]})";
  return R"({"objects": [
    {"name": "Managers", "components": [
      {"type": "GameStateManager"}, {"type": "GameManager"}, {"type": "ProgressManager"},
      {"type": "SEManager", "fields": {"audioSources": [{"ref": "se"}]}}],
     "children": [{"name": "SE", "id": "se", "components": [{"type": "AudioSource"}]}]},
    )" + (ground.empty() ? flat : ground) +
         R"(,
    {"name": "Runner", "id": "runner", "position": )" +
         start + R"(, "components": [
      {"type": "Rigidbody"},
      {"type": "CapsuleCollider", "fields": {"center": [0, 1.8, 0], "radius": 0.6, "height": 3.6}},
      {"type": ")" +
         runnerClass + R"(", "fields": {
        "skins": {"asset": "skins/Catalogue"}, "rb": {"ref": "runner"}, "collider": {"ref": "runner"},
        "model": {"ref": "model"}, "sizeUpParticle": {"ref": "sizeUp"}}}],
     "children": [
      {"name": "Model", "id": "model"},
      {"name": "SizeUp", "id": "sizeUp", "components": [{"type": "ParticleSystem"}]}]})" +
         (extra.empty() ? "" : ",\n" + extra) + R"(
  ]})";
}

class RaceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterGameTypes();
    SystemOptions options;
    options.headless = true;
    InstallSystems(engine(), options);
  }

  InputSystem& input() { return InstallInput(engine()).input(); }

  // A fresh engine and scene for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Loads `json`, runs the first frame (everyone subscribes and the skin is
  // built) and returns the runner called "Runner".
  template <class T = Player>
  T* LoadRunner(const std::string& json) {
    scene_ = &LoadScene(json);
    engine().Frame();
    engine().Frame();
    state_ = GameStateManager::Instance();
    clock_ = PhaseClock{};
    if (state_ != nullptr) clock_.Attach(*state_);
    GameObject* object = Find(*scene_, "Runner");
    return object == nullptr ? nullptr : object->GetComponent<T>();
  }

  void StartRace() { state_->StartEvent.Invoke(); }

  // Frames until `done` holds or `seconds` of unscaled time have passed;
  // returns the unscaled time at which it first held (-1 if it never did).
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Time::unscaledTime() + seconds;
    while (Time::unscaledTime() < end) {
      engine().Frame();
      if (done()) return Time::unscaledTime();
    }
    return -1;
  }

  static constexpr double kFrame = kTestStep;

  ScopedStore store_;
  Scene* scene_ = nullptr;
  GameStateManager* state_ = nullptr;
  PhaseClock clock_;
};

}  // namespace swell::testing
