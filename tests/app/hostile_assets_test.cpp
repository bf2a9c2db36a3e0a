// Hostile content in a copy of the game's assets, one row per edit: `validate`
// names the problem once (file, JSON path, what was expected) and fails, and
// the game refuses the same content with the same message and exit 2 instead
// of playing it. Run under AddressSanitizer, nothing here may crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/run.h"
#include "authoring/validate.h"
#include "economy/money/money_manager.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_support.h"

namespace swell {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so an edited copy differs from the asset only where the
// edit was made.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on its way to disk before anything reads the file again.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The first `from` in the file becomes `to`.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Read(file);
  const auto at = text.find(from);
  // If an asset no longer holds the text, the row fails here instead of testing unedited content.
  // The assertion leaves only this function, with the file unchanged.
  ASSERT_NE(at, std::string::npos) << file << " has no " << from;
  Write(file, text.replace(at, from.size(), to));
}

// A layout whose first child is `child` (more objects, or deeper ones).
void AddToLevel01(const fs::path& root, const std::string& child) {
  // The search text includes the line break, so the asset's formatting matters. The new child
  // takes index 0 and moves the old ones up; the comma after it relies on the list having had at
  // least one entry.
  Replace(root / "templates/levels/Level01.json", "\"children\": [\n",
          "\"children\": [" + child + ",\n");
}

// Objects nested `depth` deep, the innermost holding nothing.
std::string Nested(int depth) {
  // Depth 1 gives {"name": "n", "children": [{}]}. Each step adds two JSON levels, an object and
  // an array, so 100 steps stay below the 256 JSON levels and meet the limit on objects, while
  // 10,000 steps meet the JSON limit first.
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"name": "n", "children": [)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// An edit that replaces the first `from` in `file` (under the copy's root) with `to`.
std::function<void(const fs::path& root)> Edit(const fs::path& file, const std::string& from,
                                               const std::string& to) {
  // Captures by value because the edit runs later, after the arguments of Edit may be gone. The
  // root is left open until a row has its own copy of the assets.
  return [=](const fs::path& root) { Replace(root / file, from, to); };
}

// One row: an edit applied to the root of a fresh copy of the assets, and a piece of text that
// both the validator's output and the game's must contain.
struct Hostile {
  const char* name;
  std::function<void(const fs::path& root)> edit;
  const char* message;  // what validate and the game both say
};

// Relative to the assets root, so an edit can join it to the root of its copy.
const fs::path kLevel = "templates/levels/Level01.json";

// Each row is copied, edited, validated and then played. The expected paths use the positions of
// objects in the asset files, so reordering Level01 or Game.json changes them. Some rows pair two
// limits on one field: 2147483647 courses break the general range for whole numbers, 101 only the
// field's own range of 0 to 100.
TEST(HostileAssets, ValidateNamesEachOnceAndTheGameRefusesIt) {
  const Hostile cases[] = {
      {"a goal past the world's edge",
       Edit(kLevel, "\"position\": [0, 2, 120]", "\"position\": [0, 2, 1e36]"),
       "Level01.json:/root/children/9/position/2: expected a number from -5000 to 5000, found "
       "1e+36"},
      {"a box too large for a float's sums",
       Edit(kLevel, "\"size\": [5, 4, 1]", "\"size\": [5, 1e19, 1]"),
       "Level01.json:/root/children/9/components/0/fields/size/1: expected a number from -1000000 "
       "to 1000000, found 1e+19"},
      {"a ground scale of 1e30", Edit(kLevel, "[4.6, 1, 140]", "[4.6, 1e30, 140]"),
       "Level01.json:/root/children/0/scale/1: expected a number from 0.001 to 1000, found 1e+30"},
      {"a number that overflows a float",
       Edit(kLevel, "\"center\": [0, 0, 1.35]", "\"center\": [0, 0, 1e39]"),
       "Level01.json:/root/children/9/components/0/fields/center/2: expected a number from "
       "-1000000 "
       "to 1000000, found 1e+39"},
      {"a zero scale", Edit(kLevel, "[4.6, 1, 140]", "[4.6, 0, 140]"),
       "Level01.json:/root/children/0/scale/1: expected a number from 0.001 to 1000, found 0"},
      {"a negative size", Edit(kLevel, "\"size\": [5, 4, 1]", "\"size\": [5, -4, 1]"),
       "Level01.json:/root/children/9/components/0/fields/size: expected 3 numbers above 0 and at "
       "most 1000, found [5, -4, 1]"},
      {"a negative radius in a template every level uses",
       Edit("templates/course/Coin.json", "\"radius\": 0.55", "\"radius\": -0.55"),
       "Coin.json:/root/components/0/fields/radius: expected a number above 0 and at most 1000, "
       "found -0.55"},
      {"2147483647 extra courses",
       Edit(kLevel, "\"addCourceNumber\": 2", "\"addCourceNumber\": 2147483647"),
       "Level01.json:/root/components/0/fields/addCourceNumber: expected a whole number from "
       "-1000000 to 1000000, found 2147483647"},
      {"101 extra courses", Edit(kLevel, "\"addCourceNumber\": 2", "\"addCourceNumber\": 101"),
       "Level01.json:/root/components/0/fields/addCourceNumber: expected a whole number from 0 to "
       "100, found 101"},
      {"a haze that ends before it starts",
       Edit("scenes/Game.json", "\"fogEnd\": 330", "\"fogEnd\": 30"),
       "Game.json:/objects/8/components/0/fields/fogEnd: expected 0 (no haze) or a distance "
       "beyond fogStart (60), found 30"},
      {"children nested 10,000 deep", [](const fs::path& r) { AddToLevel01(r, Nested(10000)); },
       "Level01.json: arrays and objects nested more than 256 levels deep; at most 256 are "
       "allowed"},
      {"children nested 100 deep", [](const fs::path& r) { AddToLevel01(r, Nested(100)); },
       "objects nested 65 deep; at most 64 levels are allowed"},
      {"20,000 blocks in one place",
       [](const fs::path& r) {
         // The root counts as an object too, so the child at index 4999 is number 5001 and the
         // first one over the limit. Being put in front of the level's own children keeps that
         // index exact.
         std::string blocks =
             R"({"position": [0, 0.5, 30], "components": [{"type": "BoxCollider"}]})";
         // Starts at 1 because the first block is already there, without a leading comma.
         for (int i = 1; i < 20000; ++i)
           blocks += R"(, {"position": [0, 0.5, 30], "components": [{"type": "BoxCollider"}]})";
         AddToLevel01(r, blocks);
       },
       "Level01.json:/root/children/4999: more than 5000 objects in one file (template instances "
       "count theirs)"},
      {"a template that contains itself",
       Edit("templates/course/CoinLine.json", "templates/course/Coin\"",
            "templates/course/CoinLine\""),
       "CoinLine.json: the template contains itself: templates/course/CoinLine -> "
       "templates/course/CoinLine"},
      {"a folder as a template",
       [](const fs::path& r) {
         // The file has to go first, since a folder cannot be created under a name that is taken.
         fs::remove(r / "templates/course/Coin.json");
         fs::create_directory(r / "templates/course/Coin.json");
       },
       "Coin.json: not a regular file (a folder, device or pipe); a template must be a regular "
       "file"},
      {"a template that is a link to /dev/zero",
       [](const fs::path& r) {
         fs::remove(r / "templates/course/Coin.json");
         // /dev/zero has no end, so reading it until end of file would never finish; the refusal
         // must come without that.
         fs::create_symlink("/dev/zero", r / "templates/course/Coin.json");
       },
       "Coin.json: not a regular file (a folder, device or pipe); a template must be a regular "
       "file"},
      {"a pipe in place of the scene",
       [](const fs::path& r) {
         fs::remove(r / "scenes/Game.json");
         // Opening a pipe for reading normally waits for a writer, and there is none here, so a
         // plain open would hang the test.
         ASSERT_EQ(mkfifo((r / "scenes/Game.json").c_str(), 0600), 0);
       },
       "Game.json: not a regular file (a folder, device or pipe); a scene must be a regular file"},
      {"a template larger than 16 MiB",
       [](const fs::path& r) {
         // Spaces after the JSON leave it valid, so size is all that is wrong: 16 * 1048576 + 1
         // spaces are over the limit even before the original text is counted.
         Write(r / "templates/course/Coin.json",
               Read(r / "templates/course/Coin.json") + std::string((size_t{16} << 20) + 1, ' '));
       },
       "Coin.json: larger than 16 MiB; a template file may be at most that"},
  };
  // Done once, ahead of the loop, because the validation below builds its Engine directly and not
  // through RunGame.
  RegisterGameTypes();
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row keeps one edit from reaching the next.
    testing::TempDir dir;
    const fs::path root = dir.Path() / "assets";
    fs::copy(testing::AssetsDir(), root, fs::copy_options::recursive);
    c.edit(root);
    {
      // The inner block ends this engine and its log capture before RunGame starts on the same
      // assets.
      Engine engine(EngineConfig{root.string()});
      InstallAssetLoaders(engine);
      std::ostringstream out;
      LogCapture quiet;
      EXPECT_GT(ValidateAssets(engine, out), 0);
      // Exactly one: a fault in a template that many levels use, such as Coin.json, must not be
      // repeated for each of them.
      EXPECT_EQ(Count(out.str(), c.message), 1u) << out.str();
    }
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.untilResult = true;
    options.scene = "Game";
    // Bounds the run if the content is wrongly accepted, so the row fails on its status instead of
    // playing on.
    options.frames = 600;
    options.assetsDir = root.string();
    options.dataDir = (dir.Path() / "data").string();
    MoneyManager::ResetProcessState();
    LogCapture log;
    ::testing::internal::CaptureStderr();
    const int status = RunGame(options);
    std::string said = ::testing::internal::GetCapturedStderr();
    // The refusal may arrive on stderr or through the log, so both are joined before the search.
    for (const auto& line : log.Lines()) said += line.text + "\n";
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace swell
