#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/game_types.h"
#include "app/run.h"
#include "app/validate.h"
#include "economy/money/money_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "support/temp_project.h"
#include "support/test_support.h"

namespace swell {
namespace {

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
  EXPECT_EQ(ValidateAssets(engine, out), 2);
  EXPECT_NE(out.str().find("Bad.json:/objects/0/components/0/type"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("Bad.json:/objects/1/components/0/fields/collider"), std::string::npos);
}

TEST(HeadlessRun, TheDemoSceneFiresThePhasesInOrder) {
  testing::TempDir data;
  AppOptions options;
  options.headless = true;
  options.scene = "Demo";
  options.frames = 300;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  options.tracePath = data.File("trace.jsonl");
  ASSERT_EQ(RunGame(options), 0);
  std::ifstream in(options.tracePath);
  std::vector<std::string> phases;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("\"ev\":\"state.");
    if (at != std::string::npos)
      phases.push_back(line.substr(at + 12, line.find('"', at + 12) - at - 12));
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"ready", "start", "end", "completed"}));
}

TEST(HeadlessRun, EveryDebugSceneTheHelpListsRuns) {
  const std::string usage = UsageText();
  const auto section = usage.find("Debug scenes");
  ASSERT_NE(section, std::string::npos) << usage;
  std::istringstream lines(usage.substr(section));
  std::string line;
  std::getline(lines, line);  // the heading
  int listed = 0;
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words(line);
    AppOptions options;
    words >> options.scene;
    SCOPED_TRACE(options.scene);
    testing::TempDir data;
    options.headless = true;
    options.frames = 120;
    options.assetsDir = testing::AssetsDir();
    options.dataDir = data.Path().string();
    EXPECT_EQ(RunGame(options), 0);
    ++listed;
  }
  EXPECT_GT(listed, 0);
}

TEST(HeadlessRun, ABrokenSceneIsRefusedWithExitTwo) {
  testing::TempDir data;
  testing::TempProject project(std::vector<std::pair<std::string, std::string>>{
      {"Broken", R"({"objects": [{"components": [{"type": "Nope"}]}]})"}});
  AppOptions options;
  options.headless = true;
  options.scene = "Broken";
  options.assetsDir = project.Root();
  options.dataDir = data.Path().string();
  LogCapture quiet;
  EXPECT_EQ(RunGame(options), 2);
}

}  // namespace
}  // namespace swell

namespace swell {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The same seed gives the same race: every event of the trace, frame for frame.
TEST(HeadlessRun, TheBotsRaceIsTheSameEveryTime) {
  std::string traces[2];
  for (std::string& trace : traces) {
    MoneyManager::ResetProcessState();  // the ledger lives for the process, not the run
    testing::TempDir data;
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.untilResult = true;
    options.seed = 42;
    options.assetsDir = testing::AssetsDir();
    options.dataDir = data.Path().string();
    options.tracePath = data.File("trace.jsonl");
    ASSERT_EQ(RunGame(options), 0);
    trace = ReadAll(options.tracePath);
  }
  EXPECT_NE(traces[0].find("\"ev\":\"state.completed\""), std::string::npos);
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
}  // namespace swell
