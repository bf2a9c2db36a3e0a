// Screenshots of headless runs, drawn by Mesa's software GL through SDL's
// offscreen driver (its own executable: the driver's leaks have no names).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/run.h"
#include "economy/money/money_manager.h"
#include "support/test_support.h"

namespace swell {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// --screenshot draws the run's last frame offscreen at --size.
TEST(OffscreenShot, IsTheRunsLastFrameAtItsSize) {
  MoneyManager::ResetProcessState();
  testing::TempDir data;
  AppOptions options;
  options.headless = true;
  options.frames = 5;
  options.width = 320;
  options.height = 200;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  options.screenshotPath = data.File("title.png");
  options.tracePath =
      data.File("trace.jsonl");  // a fresh trace: an earlier run's failure is not ours
  ::testing::internal::CaptureStderr();
  const int status = RunGame(options);
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (status == 1 && err.find("no screenshot") != std::string::npos) {
    GTEST_SKIP() << "No GL context for offscreen rendering: " << err;
  }
  ASSERT_EQ(status, 0) << err;
  const std::string png = ReadAll(options.screenshotPath);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto word = [&png](size_t at) {
    return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(word(16), 320u);  // the IHDR's width and height
  EXPECT_EQ(word(20), 200u);
}

}  // namespace
}  // namespace swell
