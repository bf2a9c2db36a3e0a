// `swellsprint skin icons` on a copy of the game's assets: one picture per
// skin of the catalogue, rendered from its body (not a flat square), and no
// two alike.
#include "authoring/skin_icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "platform/render/image_file.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Renders the icons into a temporary copy of the assets, so the real pictures are never
// overwritten. The copied PNGs are deleted first, which means that any picture found afterwards
// was made by this run. Each one is then checked for size and variety of colour, and all are
// compared with each other.
TEST(SkinIcons, EverySkinGetsAPictureOfItsOwnBody) {
  namespace fs = std::filesystem;
  testing::TempDir dir;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(testing::AssetsDir(), assets, fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(assets / "sprites" / "skins")) {
    if (entry.path().extension() == ".png") fs::remove(entry.path());
  }
  std::ostringstream out, err;
  if (RenderSkinIcons(assets.string(), out, err) != 0 &&
      err.str().find("skin icons:") != std::string::npos &&
      !fs::exists(assets / "sprites" / "skins")) {
    GTEST_SKIP() << "no GL context for offscreen rendering: " << err.str();
  }
  std::set<std::vector<uint8_t>> pictures;
  for (const char* name : {"FancyBoy", "Sporty", "Punk", "Ninja", "Robo", "Sunny", "Chef", "Knight",
                           "Pirate", "Wizard", "King"}) {
    SCOPED_TRACE(name);
    const auto image = ReadImageFile(assets / "sprites" / "skins" / (std::string(name) + ".png"));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kSkinIconSize);
    EXPECT_EQ(image->height, kSkinIconSize);
    // Red, green and blue are packed into one number and alpha is dropped, so 255, 128, 0 becomes
    // 0xFF8000 and pixels differing only in transparency count once.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
      colours.insert(image->rgba[i] << 16 | image->rgba[i + 1] << 8 | image->rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u) << "a shaded body, not a flat square";
    pictures.insert(image->rgba);
  }
  // The set holds whole pixel buffers, so two identical pictures would merge and leave 10. This
  // number must match the list of names above.
  EXPECT_EQ(pictures.size(), 11u);
}

}  // namespace
}  // namespace swell
