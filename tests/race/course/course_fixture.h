#pragma once
// Course objects in small inline scenes: one runner on flat ground with its
// coin and damage particles, the trace kept in memory, haptics recorded, and
// JSON snippets for each kind of course object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/device/recording_haptics.h"
#include "race/race_fixture.h"

namespace swell::testing {

inline std::string CoinAt(const std::string& name, const std::string& position) {
  return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Coin", "position": )" +
         position + R"(, "components": [
      {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
      {"type": "Coin", "fields": {"collider": {"ref": ")" +
         name + R"("}, "clip": {"asset": "sounds/coin"}}}]})";
}

inline std::string ItemAt(const std::string& name, const std::string& type,
                          const std::string& position) {
  return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Item", "position": )" +
         position + R"(, "components": [
      {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.6}},
      {"type": "PowerUpItem", "fields": {"type": ")" +
         type + R"(", "collider": {"ref": ")" + name +
         R"("}, "clip": {"asset": "sounds/powerup"}}}]})";
}

inline std::string ObstacleAt(const std::string& name, const std::string& position,
                              bool once = false) {
  return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "tag": "Obstacle", "position": )" +
         position + R"(, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 1, 0.5]}},
      {"type": "Obstacle", "fields": {"once": )" +
         (once ? "true" : "false") + R"(, "force": 1, "collider": {"ref": ")" + name +
         R"("}, "clip": {"asset": "sounds/hit"}}}]})";
}

// Water from z `from` to z `to`, its surface just above the ground line.
inline std::string WaterBetween(float from, float to) {
  const std::string z = std::to_string((from + to) / 2), depth = std::to_string(to - from);
  return R"({"name": "Water", "id": "water", "tag": "Water", "layer": "Water", "position": [0, -1, )" +
         z + R"(], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 2.2, )" +
         depth + R"(]}},
      {"type": "Water", "fields": {"particle": {"ref": "splash"}, "audioSource": {"ref": "water"}}},
      {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/splash"}}}],
     "children": [{"name": "Splash", "id": "splash", "components": [{"type": "ParticleSystem"}]}]})";
}

// Ground on "Terrain" from z `from` to z `to`.
inline std::string GroundBetween(const std::string& name, float from, float to) {
  return R"({"name": ")" + name + R"(", "layer": "Terrain", "position": [0, -0.5, )" +
         std::to_string((from + to) / 2) + R"(], "scale": [5, 1, )" + std::to_string(to - from) +
         R"(], "components": [{"type": "BoxCollider"}]})";
}

// The runner's coin and damage particles, given to it after loading, and the
// cash effects that credit a coin's money when its icon arrives.
inline const char* kRunnerEffects = R"(
    {"name": "Cash", "components": [{"type": "CashManager"}]},
    {"name": "CoinFx", "components": [{"type": "ParticleSystem"}]},
    {"name": "DamageFx", "components": [{"type": "ParticleSystem"}]})";

class CourseTest : public RaceTest {
 protected:
  void SetUp() override {
    RaceTest::SetUp();
    Trace::OpenMemory();
  }
  void TearDown() override {
    Trace::Close();
    RaceTest::TearDown();
  }

  // A runner of `runnerClass` at `start` among `objects` (comma-separated snippets).
  template <class T = Player>
  T* LoadCourse(const std::string& runnerClass, const std::string& objects,
                const std::string& start = "[0, 0, 0]", const std::string& ground = "") {
    T* runner = LoadRunner<T>(
        RunnerScene(runnerClass, start, ground, std::string(kRunnerEffects) + "," + objects));
    if (runner != nullptr) {
      runner->CoinGetParticle = Find(*scene_, "CoinFx")->GetComponent<ParticleSystem>();
      runner->DamageParticle = Find(*scene_, "DamageFx")->GetComponent<ParticleSystem>();
    }
    Trace::TakeLines();
    return runner;
  }

  template <class T>
  T* Get(const std::string& object) {
    GameObject* go = Find(*scene_, object);
    return go == nullptr ? nullptr : go->GetComponent<T>();
  }

  // Trace lines of event `name` since the last call to Lines().
  std::vector<std::string> Events(const std::string& name) {
    for (std::string& line : Trace::TakeLines()) lines_.push_back(std::move(line));
    std::vector<std::string> out;
    const std::string key = "\"ev\":\"" + name + "\"";
    for (const std::string& line : lines_) {
      if (line.find(key) != std::string::npos) out.push_back(line);
    }
    return out;
  }
  void ClearEvents() {
    Trace::TakeLines();
    lines_.clear();
  }
  static bool Has(const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
  }

  ScopedRecordingHaptics haptics_;
  std::vector<std::string> lines_;
};

}  // namespace swell::testing
