/*
 * Runs small scenes holding a billboard, a time debugger or a screenshot capturer, then checks the
 * transform, time scale or log lines they leave. The fixture registers the foundation and render
 * types before a test loads its scene, since the scenes name their components by type, and keeps a
 * pointer to the installed input system. Key changes are made through that pointer before a frame
 * runs, and the effect is read after the frame.
 */
#include <gtest/gtest.h>

#include "foundation/foundation_types.h"
#include "foundation/presentation/billboard.h"
#include "foundation/presentation/debug_keys.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/render/scene_components.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class Presentation : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFoundationTypes();
    RegisterRenderTypes();
    input_ = &InstallInput(engine()).input();
  }
  InputSystem* input_ = nullptr;
};

// A camera 10 up and 10 back from a billboard at the origin.
std::string BillboardScene(const std::string& fields) {
  return R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 10, -10], "components": [{"type": "Camera"}]},
    {"name": "Sign", "components": [{"type": "Billboard", "fields": )" +
         fields + "}]}]}";
}

// Seen from the sign the camera lies at (0, 10, -10). With the Y axis the height is dropped,
// leaving -z, and forward is the opposite of that, +z.
TEST_F(Presentation, UprightBillboardTurnsItsBackToTheCameraWithoutTilting) {
  Scene& scene = LoadScene(BillboardScene(R"({"axis": "Y"})"));
  engine().Frame();
  const Transform& t = Find(scene, "Sign")->transform();
  EXPECT_NEAR(t.forward().y, 0, 1e-5f);  // no tilt
  EXPECT_NEAR(t.forward().z, 1, 1e-5f);  // -z (its back) faces the camera behind it
}

// Here forward points at the camera: (0, 10, -10) divided by its length 14.14 is (0, 0.7071,
// -0.7071). A half turn about the sign's own up axis negates both parts.
TEST_F(Presentation, FreeBillboardTiltsAndTheOffsetTurnsIt) {
  Scene& scene = LoadScene(BillboardScene(R"({"axis": "All"})"));
  engine().Frame();
  Vec3 f = Find(scene, "Sign")->transform().forward();
  EXPECT_NEAR(f.y, 0.7071f, 1e-4f);
  EXPECT_NEAR(f.z, -0.7071f, 1e-4f);
  Scene& turned =
      LoadScene(BillboardScene(R"({"axis": "All", "offsetRotate": [0, 180, 0]})"), "T2");
  engine().Frame();
  f = Find(turned, "Sign")->transform().forward();
  // Turned about its own up axis: its back now faces the camera.
  EXPECT_NEAR(f.y, -0.7071f, 1e-4f);
  EXPECT_NEAR(f.z, 0.7071f, 1e-4f);
}

TEST_F(Presentation, TimeDebuggerKeysFollowTheirPriority) {
  LoadScene(R"({"objects": [{"name": "D", "components": [{"type": "TimeDebugger"}]}]})");
  engine().Frame();
  struct Step {
    std::vector<std::pair<Key, bool>> keys;
    float scale;
  };
  // The steps build on each other, because a key stays down until a later row releases it. In the
  // second row Alpha2 is still held from the first.
  const Step steps[] = {
      {{{Key::Alpha2, true}}, 0.1f},
      {{{Key::Alpha1, true}}, 3.0f},   // both held: quick wins
      {{{Key::Alpha2, false}}, 3.0f},  // slow released, quick still held
      {{{Key::Alpha1, false}}, 1.0f},  // back to the default
  };
  for (const Step& s : steps) {
    for (auto [key, down] : s.keys) down ? input_->KeyDown(key) : input_->KeyUp(key);
    engine().Frame();
    EXPECT_FLOAT_EQ(Time::timeScale(), s.scale);
  }
}

TEST_F(Presentation, HeldScreenshotKeyCapturesEveryFrameUnderOneName) {
  LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "ScreenShotCapturer"}]}]})");
  LogCapture log;
  input_->KeyDown(Key::LeftShift);
  engine().RunFrames(3);
  input_->KeyUp(Key::LeftShift);
  engine().RunFrames(2);
  int captured = 0;
  // Each exact match adds one. Three held frames give three lines and the two frames after the
  // release add none, so a capture made on the press alone would count 1.
  for (const auto& line : log.Lines())
    captured += line.text == "Captured : ScreenShot/ScreenShot.png";
  EXPECT_EQ(captured, 3);
}

}  // namespace
}  // namespace swell
