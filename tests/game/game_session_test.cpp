// One run driven the way a shell drives it, without the desktop shell: set-up,
// the engine, the first scene, frames, teardown.
#include "game/game_session.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/money/money_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/text_file.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Runs whole headless sessions on temporary data directories, in the order Begin, OpenEngine,
// Start, frames, End. MoneyManager::ResetProcessState comes before each session is built, and the
// options are complete before they are handed over. One test follows a good start through to the
// trace file; the other expects Start to fail with its reason on stderr and End to succeed all the
// same.
TEST(GameSession, RunsTheFirstSceneFrameByFrameAndClosesTheTrace) {
  MoneyManager::ResetProcessState();
  testing::TempDir data;
  SessionOptions options;
  options.dataDir = data.Path().string();
  options.tracePath = data.File("trace.jsonl");
  options.scene = "Game";
  options.systems.headless = true;
  GameSession session(options);
  ASSERT_TRUE(session.Begin());
  EXPECT_EQ(session.dataDir(), options.dataDir);
  Engine& engine = session.OpenEngine(
      EngineConfig{testing::AssetsDir(), 1, 1.0f / 60.0f, /*drawsFrames=*/false});
  EXPECT_EQ(session.FirstScene(), "Game");
  ASSERT_TRUE(session.Start());
  // A browser shell calls one frame per animation frame; nothing blocks.
  for (int frame = 0; frame < 10; ++frame) engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Game");
  EXPECT_TRUE(session.End());
  std::string trace;
  // Read only after End has returned, when the session has finished with the file; a failed read
  // stops here instead of searching an empty string.
  ASSERT_EQ(ReadTextFile(options.tracePath, trace), TextFileStatus::Read);
  EXPECT_NE(trace.find("\"ev\":\"scene.load\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"ev\":\"level.build\""), std::string::npos) << trace;
}

TEST(GameSession, AFirstSceneThatCannotStartSaysWhy) {
  struct Case {
    const char* scene;
    int level;
    const char* says;
  };
  for (const Case& c : {Case{"NoSuchScene", -1, "the scene 'NoSuchScene' cannot start"},
                        Case{"Game", 999, "--level 999 is out of range"}}) {
    SCOPED_TRACE(c.scene);
    MoneyManager::ResetProcessState();
    testing::TempDir data;
    SessionOptions options;
    options.dataDir = data.Path().string();
    options.scene = c.scene;
    options.level = c.level;
    options.systems.headless = true;
    GameSession session(options);
    ASSERT_TRUE(session.Begin());
    session.OpenEngine(EngineConfig{testing::AssetsDir(), 1, 1.0f / 60.0f, false});
    ::testing::internal::CaptureStderr();
    // Capture begins after OpenEngine, so err holds only what Start printed. EXPECT rather than
    // ASSERT lets the test go on to end the capture even if Start succeeds.
    EXPECT_FALSE(session.Start());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(session.End());
  }
}

}  // namespace
}  // namespace swell
