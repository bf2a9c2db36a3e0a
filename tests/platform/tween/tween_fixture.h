#pragma once
// An engine with the tween system, an empty live scene to make objects in,
// and a clock helper. Tweens made in a test body (between frames) get the
// full step of the next frame, so after Run(s) they have run exactly s seconds.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

namespace swell::testing {

class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    system_ = &InstallTweens(engine());
    scene_ = &LoadScene(R"({"objects": []})");
  }
  GameObject& Make(const std::string& name = "Object") { return scene_->CreateObject(name); }
  Transform& MakeTransform(Vec3 position = kVec3Zero) {
    Transform& t = Make().transform();
    t.SetPosition(position);
    return t;
  }
  void Run(double seconds) { engine().RunFor(seconds); }
  double Now() const { return Time::unscaledTime(); }

  TweenSystem* system_ = nullptr;
  Scene* scene_ = nullptr;
};

// Rotations compared as orientations (q and -q are the same turn).
inline ::testing::AssertionResult SameRotation(Quat a, Quat b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ (|dot| = " << d << ")";
}

}  // namespace swell::testing
