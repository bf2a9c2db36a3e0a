#pragma once
// A fresh engine per test, reading the game's own assets folder, at a fixed
// step of 1/64 s (exact in binary, so timing assertions do not drift).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "support/scene_find.h"
#include "support/test_support.h"

namespace swell::testing {

inline constexpr float kTestStep = 1.0f / 64.0f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{AssetsDir(), 1, kTestStep, drawsFrames_});
  }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  // Whether the next engine (SetUp) draws its frames, as a window does; the default.
  void SetDrawsFrames(bool draws) { drawsFrames_ = draws; }
  // Builds a live scene from inline JSON ({"objects": [...]}); fails the test on errors.
  Scene& LoadScene(const std::string& json, const std::string& name = "Test") {
    Scene* scene = engine_->scenes().LoadSceneFromText(name, json);
    if (scene == nullptr) {
      std::string all;
      for (const auto& e : engine_->scenes().lastErrors()) all += e.ToString() + "\n";
      ADD_FAILURE() << "scene did not load:\n" << all;
      static Scene empty("empty", "", false);
      return empty;
    }
    return *scene;
  }
  GameObject* Find(Scene& scene, const std::string& name) { return FindIn(scene, name); }

 private:
  std::unique_ptr<Engine> engine_;
  bool drawsFrames_ = true;
};

}  // namespace swell::testing
