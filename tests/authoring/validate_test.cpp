// `swellsprint validate`: every scene and template of a build loaded, every
// problem listed with its file and field.
#include "authoring/validate.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/temp_project.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Runs the validator over whole asset folders: the game's own, then small projects broken on
// purpose. Each test registers the game's types and installs the asset loaders on its engine
// before calling ValidateAssets, which writes its findings to the stream and returns how many
// there are. Zero is expected here, and the findings are printed if it is not.
TEST(Validate, TheGamesOwnAssetsHaveNoProblems) {
  RegisterGameTypes();
  Engine engine(EngineConfig{testing::AssetsDir()});
  InstallAssetLoaders(engine);
  std::ostringstream out;
  EXPECT_EQ(ValidateAssets(engine, out), 0) << out.str();
}

TEST(Validate, ListsEveryProblemOfABrokenBuild) {
  RegisterGameTypes();
  testing::TempProject project({{"Good", R"({"objects": [{"name": "a"}]})"},
                                {"Bad", R"({"objects": [{"components": [{"type": "Nope"}]},
                                              {"components": [{"type": "Goal", "fields": {"collider": 3}}]}]})"}});
  Engine engine(EngineConfig{project.Root()});
  InstallAssetLoaders(engine);
  std::ostringstream out;
  LogCapture quiet;
  // Exactly two: the good scene adds nothing, and the unknown type in the first object does not
  // stop the check from reaching the second.
  EXPECT_EQ(ValidateAssets(engine, out), 2);
  // A problem is named by file and then by the path to the field, counting from 0, so the second
  // object is /objects/1.
  EXPECT_NE(out.str().find("Bad.json:/objects/0/components/0/type"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Bad.json:/objects/1/components/0/fields/collider"), std::string::npos);
}

TEST(Validate, NamesTheSceneAndTheFieldOfAnUnplayableLevelList) {
  RegisterGameTypes();
  testing::TempProject project(std::vector<std::pair<std::string, std::string>>{
      {"Empty", R"({"objects": [{"name": "Loader", "components": [{"type": "LevelLoader"}]}]})"},
      {"PastEnd", R"({"objects": [{"name": "Loader", "components": [
          {"type": "LevelLoader", "fields": {"debugLevel": 1,
            "levels": [null]}}]}]})"}});
  Engine engine(EngineConfig{project.Root()});
  InstallAssetLoaders(engine);
  std::ostringstream out;
  LogCapture quiet;
  ValidateAssets(engine, out);
  // This loader sets no fields at all, so its level list is empty.
  EXPECT_NE(out.str().find("Empty.json: object 'Loader', LevelLoader.levels: the list of layouts "
                           "is empty"),
            std::string::npos)
      << out.str();
  // The list has one entry, so 0 is the last index that fits and a debugLevel of 1 is already past
  // the end.
  EXPECT_NE(out.str().find("PastEnd.json: object 'Loader', LevelLoader.debugLevel: 1 is past"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace swell
