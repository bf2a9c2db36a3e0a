// Picture files read back as the renderer's images.
#include "platform/render/image_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "support/test_support.h"

namespace swell {
namespace {

TEST(ImageFile, APngReadsBackPixelForPixel) {
  testing::TempDir dir;
  PixelImage image;
  image.width = 3;
  image.height = 2;
  // The alphas include 128 and 0, and the third pixel keeps its blue at alpha 0. Multiplying
  // colour by alpha on the way would therefore be noticed.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
  ASSERT_TRUE(WritePng(dir.Path() / "a.png", image));
  const auto read = ReadImageFile(dir.Path() / "a.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->rgba, image.rgba);
}

TEST(ImageFile, MissingOrBrokenFilesAreNamedInTheError) {
  testing::TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is read.
  std::ofstream(dir.File("broken.png")) << "not a picture";
  // One file does not exist and the other cannot be decoded.
  for (const char* name : {"missing.png", "broken.png"}) {
    std::string error;
    EXPECT_FALSE(ReadImageFile(dir.Path() / name, &error).has_value()) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace swell
