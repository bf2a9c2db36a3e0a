/*
 * Checks how a screenshot name becomes a path and how an image becomes a PNG on disk.
 * ResolveScreenshotPath either yields a file in the ScreenShot folder or refuses the name with a
 * logged error, and WritePng then writes RGBA rows to that path. The PNG tests use temporary
 * folders and decode a written file again to compare it byte for byte.
 */
#include "platform/render/screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "support/test_support.h"

namespace swell {
namespace {

TEST(ScreenshotPath, PlainNamesGoUnderTheScreenShotFolder) {
  EXPECT_EQ(ScreenshotRelativePath("ScreenShot"), "ScreenShot/ScreenShot.png");
  // Single dots are allowed anywhere, even in front; only two in a row are refused.
  const char* good[] = {"ScreenShot", "shot 1", "a.b", "level-3_final", ".hidden", "x.y.z"};
  for (const char* name : good) {
    LogCapture log;
    const auto path = ResolveScreenshotPath("/data", name);
    ASSERT_TRUE(path.has_value()) << name;
    EXPECT_EQ(*path, std::filesystem::path("/data/ScreenShot") / (std::string(name) + ".png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << name;
  }
}

TEST(ScreenshotPath, NamesThatCouldLeaveTheFolderAreRefusedWithAnError) {
  // The last name holds a zero byte. Its length of 7 is passed explicitly, because a plain C
  // string would end at "ok", which is a valid name.
  const std::string bad[] = {"",
                             "../escape",
                             "..",
                             "a/b",
                             "/etc/passwd",
                             "sub\\file",
                             "x..y",
                             "C:\\windows",
                             "..\\up",
                             "/",
                             std::string("ok\0.png", 7)};
  for (const std::string& name : bad) {
    LogCapture log;
    EXPECT_FALSE(ResolveScreenshotPath("/data", name).has_value()) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
  }
}

TEST(ScreenshotPng, WritesTheImageCreatingTheFolder) {
  testing::TempDir dir;
  PixelImage image{3, 2, {}};
  // Reds of 0, 40, 80 up to 200 make all six pixels different, so swapped rows or columns would
  // show.
  for (int i = 0; i < 6; ++i) {
    image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(i * 40), 7, 200, 255});
  }
  const auto path = ResolveScreenshotPath(dir.Path(), "ScreenShot");
  ASSERT_TRUE(path.has_value());
  ASSERT_TRUE(WritePng(*path, image));
  ASSERT_TRUE(WritePng(*path, image)) << "a second capture overwrites the same file";
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path->string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // 3 * 2 pixels of 4 bytes give the 24 bytes compared.
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 24), image.rgba) << "rows stay top-down";
  stbi_image_free(pixels);

  LogCapture log;
  EXPECT_FALSE(WritePng(dir.Path() / "empty.png", PixelImage{}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A picture the disk refuses says where and why, leaves no partial file and
// never touches the device it was given; a path's missing folder is not made.
TEST(ScreenshotPng, AFailedWriteSaysWhereAndWhy) {
  testing::TempDir dir;
  const PixelImage image{1, 1, {1, 2, 3, 255}};
  struct Case {
    const char* what;
    std::filesystem::path path;
    const char* said;
  };
  // On Linux, /dev/full can be opened but refuses writes with "No space left on device", which
  // imitates a full disk without filling one.
  const Case cases[] = {
      {"a full disk", "/dev/full",
       "writing the screenshot /dev/full failed: No space left on device"},
      {"a missing folder", dir.Path() / "missing" / "shot.png", "the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(WritePng(c.path, image, FolderPolicy::MustExist, &error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is left alone";
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

}  // namespace
}  // namespace swell
