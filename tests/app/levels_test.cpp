// `--levels N` through the command line: the bot plays N levels through the
// real scene flow (title, race, result button, ad break) and reports each.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "economy/money/money_manager.h"
#include "platform/store/key_value_store.h"
#include "support/temp_project.h"
#include "support/test_support.h"

namespace swell {
namespace {

// What one call of Play leaves for the checks. A status of -1 means the arguments were refused and
// no game ran.
struct Session {
  int status = -1;
  std::vector<std::string> lines;   // what the run printed
  std::vector<std::string> scenes;  // the scenes switched in, in order
};

// Runs one headless session in this process and collects its exit status, its printed lines and
// its scene switches. The extra arguments are added after the common ones, and the caller may
// bring its own assets folder. A store prepared in the data folder beforehand is what the session
// starts from.
Session Play(const testing::TempDir& data, std::vector<std::string> extra,
             const std::string& assets = testing::AssetsDir()) {
  std::vector<std::string> args = {"--headless", "--assets", assets};
  for (const std::string& a : {std::string("--data-dir"), data.Path().string(),
                               std::string("--trace"), data.File("trace.jsonl")}) {
    args.push_back(a);
  }
  args.insert(args.end(), extra.begin(), extra.end());
  const ParseResult parsed = ParseCommandLine(args);
  // An EXPECT, since an ASSERT cannot return from a function with a result; the early return below
  // keeps the empty options from being read.
  EXPECT_TRUE(parsed.options) << parsed.error;
  Session s;
  if (!parsed.options) return s;
  // The money state outlives a run within the process, so without this a session would start with
  // the coins of the test before it.
  MoneyManager::ResetProcessState();
  ::testing::internal::CaptureStdout();
  s.status = RunGame(*parsed.options);
  std::istringstream out(::testing::internal::GetCapturedStdout());
  for (std::string line; std::getline(out, line);) s.lines.push_back(line);
  std::ifstream trace(data.File("trace.jsonl"));
  // The raw string needs its own delimiter because the pattern contains a closing bracket followed
  // by a quote, which would end a plain one. Group 1 is the scene's name.
  const std::regex active(R"re("ev":"scene.active","scene":"([^"]+)")re");
  for (std::string line; std::getline(trace, line);) {
    std::smatch m;
    // Other events in the trace are passed over, so scenes holds just the switches, in the order
    // they were written.
    if (std::regex_search(line, m, active)) s.scenes.push_back(m[1]);
  }
  return s;
}

// Group 1 is the level's number within the run and group 2 its outcome. Coins and money may be
// negative. Used with regex_match, the pattern must cover the whole line.
const std::regex kLevelLine(
    R"(level (\d+): layout \d+, (completed|failed), rank \d+, coins -?\d+, money -?\d+)");
const std::regex kSummaryLine(
    R"(summary: (\d+) levels, \d+ completed, \d+ failed, coins -?\d+, money -?\d+)");

TEST(LevelsRun, PlaysEachLevelThroughTheResultButtonAndReportsItThenSums) {
  testing::TempDir data;
  const Session s = Play(data, {"--levels", "3"});
  EXPECT_EQ(s.status, 0);
  // Three level lines and the summary; anything else printed to stdout would fail here.
  ASSERT_EQ(s.lines.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(s.lines[i], m, kLevelLine)) << s.lines[i];
    EXPECT_EQ(m[1], std::to_string(i + 1));
  }
  std::smatch m;
  ASSERT_TRUE(std::regex_match(s.lines[3], m, kSummaryLine)) << s.lines[3];
  EXPECT_EQ(m[1], "3");
  // Three races, each scene of the game started by a press, never by the bot.
  EXPECT_EQ(std::count(s.scenes.begin(), s.scenes.end(), "Game"), 3);
}

TEST(LevelsRun, FromTheThirdLevelOnEveryWayBackPassesThroughTheAdBreak) {
  testing::TempDir data;
  {
    // The session opens the same folder later, so the value is flushed and the store closed at the
    // end of this block. Level counts from 0: a stored 2 makes the next race the third level.
    auto store = KeyValueStore::OpenFile(data.Path().string());
    store->SetInt("Level", 2);
    store->Flush();
  }
  const Session s = Play(data, {"--levels", "3"});
  EXPECT_EQ(s.status, 0);
  // The last level is left through its button too.
  EXPECT_EQ(s.scenes, (std::vector<std::string>{"Game", "InterstitialAds", "Game",
                                                "InterstitialAds", "Game", "InterstitialAds"}));
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_TRUE(std::regex_match(s.lines[3], kSummaryLine)) << s.lines[3];
}

// 600 frames are too few to finish even the first level, so no level line is printed, yet the
// summary still comes and the status is 1.
TEST(LevelsRun, ARunCutShortSaysHowManyLevelsRanAndFails) {
  testing::TempDir data;
  const Session s = Play(data, {"--levels", "2", "--frames", "600"});
  EXPECT_EQ(s.status, 1);
  // The coins taken before the cut are in the balance already.
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      s.lines[0], std::regex("summary: 0 levels, 0 completed, 0 failed, coins 0, money [0-9]+")))
      << s.lines[0];
}

// A race that is always lost, timed by event components, with the failed
// panel's Retry button going through the ad routing as the game's does.
constexpr const char* kLosingGame = R"({"objects": [
  {"name": "State", "components": [{"type": "GameStateManager"}]},
  {"name": "Flow", "id": "flow", "components": [
    {"type": "GameStateManagerController", "fields": {
      "FailedEvent": [{"target": "failed", "call": "SetActive", "arg": true}]}},
    {"type": "AdsSceneLoader"},
    {"type": "StartEvent", "fields": {"delay": 0.5, "Event": [
      {"target": "flow", "component": "GameStateManagerController", "call": "InvokeReady"}]}},
    {"type": "StartEvent", "fields": {"delay": 1, "Event": [
      {"target": "flow", "component": "GameStateManagerController", "call": "InvokeStart"}]}},
    {"type": "StartEvent", "fields": {"delay": 2, "Event": [
      {"target": "flow", "component": "GameStateManagerController", "call": "InvokeEnd"}]}},
    {"type": "StartEvent", "fields": {"delay": 3, "Event": [
      {"target": "flow", "component": "GameStateManagerController", "call": "InvokeFailed"}]}}]},
  {"name": "Canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"referenceResolution": [540, 960]}}],
   "children": [
    {"name": "Failed", "id": "failed", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
     "children": [
      {"name": "Retry", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [150, -300], "sizeDelta": [160, 80]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
          {"target": "flow", "component": "AdsSceneLoader", "call": "LoadScene"}]}}]}]}]}]})";

// The scene loses by itself: its StartEvents call ready, start, end and failed at delays 0.5, 1, 2
// and 3, and the last one shows the panel holding the Retry button. A press on it leads to the ad
// scene, which loads Game again after its delay of 2.
TEST(LevelsRun, ALostLevelIsReportedAndRetriedThroughItsButton) {
  testing::TempProject project(
      {{"Game", kLosingGame}, {"InterstitialAds", R"({"objects": [{"name": "Card", "components": [
                                   {"type": "SceneController", "fields": {
                                     "processOnAwake": "LoadScene", "sceneName": "Game", "delay": 2}}]}]})"}});
  testing::TempDir data;
  {
    auto store = KeyValueStore::OpenFile(data.Path().string());
    // Far enough for the ad break, which the test above expects from a stored level of 2 on.
    store->SetInt("Level", 5);
    store->Flush();
  }
  const Session s = Play(data, {"--levels", "2"}, project.Root());
  // Lost levels do not fail the run: the status is 0 once the requested number has been played.
  EXPECT_EQ(s.status, 0);
  ASSERT_EQ(s.lines.size(), 3u);
  // Reported as level 1 although the store says 5, since the number counts the levels of this run.
  EXPECT_TRUE(std::regex_match(s.lines[0], std::regex(R"(level 1: layout \d+, failed, .*)")))
      << s.lines[0];
  EXPECT_TRUE(std::regex_match(s.lines[1], std::regex(R"(level 2: layout \d+, failed, .*)")))
      << s.lines[1];
  // rfind with position 0 can match at the start of the line only, so this is a prefix check that
  // leaves the coins open.
  EXPECT_EQ(s.lines[2].rfind("summary: 2 levels, 0 completed, 2 failed,", 0), 0u) << s.lines[2];
  EXPECT_EQ(s.scenes,
            (std::vector<std::string>{"Game", "InterstitialAds", "Game", "InterstitialAds"}));
}

}  // namespace
}  // namespace swell
