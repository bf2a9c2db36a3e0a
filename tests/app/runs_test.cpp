/*
 * Plays whole headless runs through RunGame and judges them from outside, by exit status, stdout,
 * stderr and the trace file. A test fills in AppOptions, gives the run a temporary folder as its
 * save, and reads the trace once RunGame has returned. The money ledger belongs to the process and
 * not to the save, so tests that compare races reset it before each run. Status 0 is a finished
 * run; the tests expect 2 for a scene, level or script that is refused, and 1 for a missing
 * result, a failed write or a save in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/run.h"
#include "economy/money/money_manager.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "platform/store/save_lock.h"
#include "support/temp_project.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Goes through the trace in file order and keeps the name after "state." from each matching event.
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
    // The searched text is 12 characters long, so at + 12 is the first letter of the name. For
    // "ev":"state.ready" the closing quote is at at + 17, which leaves a length of 5.
    const auto at = line.find("\"ev\":\"state.");
    if (at != std::string::npos)
      phases.push_back(line.substr(at + 12, line.find('"', at + 12) - at - 12));
  }
  // Compares the whole list, so a repeated or additional phase fails as well as a missing one.
  EXPECT_EQ(phases, (std::vector<std::string>{"ready", "start", "end", "completed"}));
}

// Takes the scene names from the help text itself, so a scene added to that list is run here
// without a change to the test.
TEST(HeadlessRun, EveryDebugSceneTheHelpListsRuns) {
  const std::string usage = UsageText();
  const auto section = usage.find("Debug scenes");
  ASSERT_NE(section, std::string::npos) << usage;
  std::istringstream lines(usage.substr(section));
  std::string line;
  std::getline(lines, line);  // the heading
  int listed = 0;
  // The list ends at the first blank line or at the end of the text.
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream words(line);
    AppOptions options;
    // Reads up to the first space, which takes the scene's name and leaves the rest of the line.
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
  // Without this, a heading with nothing under it would pass with no scene run.
  EXPECT_GT(listed, 0);
}

// The scene is well-formed JSON; the component type "Nope" is what makes it unplayable.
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

// A file that cannot be opened gives empty text, so callers that compare two traces also look for
// an event they must contain or check the run's status.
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
    // Made anew in each pass, so the second race does not start from the first one's save.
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
  // Checked before the comparison so that two races that both stopped early cannot pass as equal.
  EXPECT_NE(traces[0].find("\"ev\":\"state.completed\""), std::string::npos);
  EXPECT_EQ(traces[0], traces[1]);
}

// --timings reports on stderr and leaves the trace as it was: wall-clock never enters it.
TEST(HeadlessRun, TimingsGoToStderrAndNeverIntoTheTrace) {
  std::string traces[2];
  std::string report;
  // The first pass runs without --timings and the second with it.
  for (int timed = 0; timed < 2; ++timed) {
    MoneyManager::ResetProcessState();
    testing::TempDir data;
    AppOptions options;
    options.headless = true;
    options.frames = 30;
    options.assetsDir = testing::AssetsDir();
    options.dataDir = data.Path().string();
    options.tracePath = data.File("trace.jsonl");
    options.timings = timed == 1;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(RunGame(options), 0);
    // Overwritten in each pass, so after the loop it holds the report of the timed run.
    report = ::testing::internal::GetCapturedStderr();
    traces[timed] = ReadAll(options.tracePath);
  }
  EXPECT_EQ(traces[0], traces[1]);
  for (const char* phase : {"process start to main", "assets", "scene build", "audio", "fonts",
                            "window", "first frame", "start to first frame"}) {
    EXPECT_NE(report.find(phase), std::string::npos) << phase << "\n" << report;
  }
  EXPECT_NE(report.find("timings: frames 30, mean"), std::string::npos) << report;
  EXPECT_NE(report.find("p99"), std::string::npos) << report;
}

// Options for a bot's race at the given step, with the default seed. They hold paths into data, so
// the caller must keep that folder alive through the run; resetting the ledger is also left to the
// caller.
AppOptions BotRun(const testing::TempDir& data, float dt) {
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.untilResult = true;
  options.dt = dt;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  options.tracePath = data.File("trace.jsonl");
  return options;
}

// Steps that are whole multiples of the game's own step play its very frames;
// others play sound sub-steps and still finish the race.
TEST(HeadlessRun, EveryAcceptedStepPlaysTheRace) {
  // The 1/60 row must stay first, since its trace becomes the reference. 0.05 is three game steps
  // and 0.1 is six, so both give the same frames; 0.02 is split into two steps of 0.01, which
  // gives different ones.
  const struct {
    float dt;
    bool sameFrames;
  } cases[] = {{1.0f / 60.0f, true}, {0.05f, true}, {0.1f, true}, {0.02f, false}};
  std::string reference;
  for (const auto& c : cases) {
    MoneyManager::ResetProcessState();
    testing::TempDir data;
    const AppOptions options = BotRun(data, c.dt);
    ASSERT_EQ(RunGame(options), 0) << c.dt;
    const std::string trace = ReadAll(options.tracePath);
    EXPECT_NE(trace.find("\"ev\":\"state.completed\""), std::string::npos) << c.dt;
    // Set in the first pass, which then compares the trace with itself.
    if (reference.empty()) reference = trace;
    if (c.sameFrames) {
      EXPECT_EQ(trace, reference) << c.dt;
    }
  }
}

// A run cut short before any result fails, and the score of an earlier run
// stays out of its summary.
TEST(HeadlessRun, NoResultBeforeTheEndFailsAndShowsNoOldScore) {
  MoneyManager::ResetProcessState();
  testing::TempDir data;
  {
    // Plants an old score in the save. The block closes the store before RunGame opens the same
    // folder.
    auto store = KeyValueStore::OpenFile(data.Path().string());
    store->SetFloat("Score", 0.5f);
    ASSERT_TRUE(store->Flush());
  }
  AppOptions options = BotRun(data, 1.0f / 60.0f);
  // 30 frames at 1/60 s are half a second, too short for a result.
  options.frames = 30;
  ::testing::internal::CaptureStdout();
  const int status = RunGame(options);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("result: none"), std::string::npos) << out;
  // The old 0.5 is in the save, so a summary that read the score from there would print it.
  EXPECT_EQ(out.find("score"), std::string::npos) << out;
}

// Every output the run writes says when it cannot be written, once, with the
// path and the error, and the run fails; no missing folder is made for it.
// (The screenshot's own cases are in tests/platform/render, without a GL context.)
TEST(HeadlessRun, AnOutputThatCannotBeWrittenFailsTheRun) {
  // The setters are plain function pointers, so their lambdas cannot capture; the missing folder's
  // path is passed in instead.
  struct Case {
    const char* what;
    void (*set)(AppOptions&, const std::string& missing);
    int status;
    const char* said;
  };
  // /dev/full opens normally and fails on writing, so those runs start and end with 1. The missing
  // folder already fails at opening, and that run is refused with 2.
  const Case cases[] = {
      {"trace on a full disk", [](AppOptions& o, const std::string&) { o.tracePath = "/dev/full"; },
       1, "writing the trace file /dev/full failed: No space left on device"},
      {"recording on a full disk",
       [](AppOptions& o, const std::string&) { o.recordPath = "/dev/full"; }, 1,
       "writing the recording /dev/full failed: No space left on device"},
      {"recording into a missing folder",
       [](AppOptions& o, const std::string& missing) { o.recordPath = missing + "/input.jsonl"; },
       2, "/input.jsonl: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir data;
    const std::string missing = data.File("missing");
    AppOptions options;
    options.headless = true;
    options.scene = "Demo";
    options.frames = 30;
    options.assetsDir = testing::AssetsDir();
    // The save gets a folder of its own, so creating it has no effect on the check that the
    // missing one was not made.
    options.dataDir = data.File("save");
    c.set(options, missing);
    ::testing::internal::CaptureStderr();
    const int status = RunGame(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << err;
    const size_t first = err.find(c.said);
    EXPECT_NE(first, std::string::npos) << err;
    // Searches again from just past the first match. If there was no match, first + 1 wraps to 0
    // and this search finds nothing either, so only the check above fails.
    EXPECT_EQ(err.find(c.said, first + 1), std::string::npos) << "said once: " << err;
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

// One save, one game: a run on a save another game holds is refused and
// leaves that save alone.
TEST(HeadlessRun, ASaveInUseIsRefused) {
  testing::TempDir data;
  std::string error;
  // The lock lasts as long as this pointer, so it has to stay in scope until RunGame has returned.
  const auto held = SaveLock::Acquire(data.Path().string(), 0, error);
  ASSERT_NE(held, nullptr) << error;
  AppOptions options;
  options.headless = true;
  options.scene = "Demo";
  options.frames = 30;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(options), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is in use by another swellsprint"), std::string::npos) << err;
  // The refusal must come before the run writes any settings into the folder.
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath(data.Path().string())));
}

TEST(HeadlessRun, AFolderAsInputScriptIsRefusedWithExitTwo) {
  testing::TempDir data;
  AppOptions options;
  options.headless = true;
  options.scene = "Demo";
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  // The path exists but is a folder, which is a different failure from a script that is missing.
  options.inputScript = data.Path().string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame(options), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("is a folder"), std::string::npos);
}

// A race recorded with --record replays through --input to the same trace,
// byte for byte: the script's events come in the frames they were read in.
TEST(HeadlessRun, ARecordedRaceReplaysToTheSameTrace) {
  // Lives outside the loop because the second pass needs the recording made by the first; each
  // pass still gets its own save.
  testing::TempDir files;
  std::string traces[2];
  for (int replay = 0; replay < 2; ++replay) {
    MoneyManager::ResetProcessState();
    testing::TempDir data;
    AppOptions options;
    options.headless = true;
    options.untilResult = true;
    options.seed = 9;
    options.assetsDir = testing::AssetsDir();
    options.dataDir = data.Path().string();
    options.tracePath = data.File("trace.jsonl");
    // The first pass lets the bot play and records it. The second has no bot, so the recorded
    // input alone steers the race.
    if (replay == 0) {
      options.autoplay = true;
      options.recordPath = files.File("race.jsonl");
    } else {
      options.inputScript = files.File("race.jsonl");
    }
    ASSERT_EQ(RunGame(options), 0);
    traces[replay] = ReadAll(options.tracePath);
  }
  // Shows that the recording holds steering, so equal traces are not just two races run without
  // input.
  EXPECT_NE(ReadAll(files.File("race.jsonl")).find("\"touch\":\"move\""), std::string::npos);
  EXPECT_NE(traces[1].find("\"ev\":\"state.completed\""), std::string::npos);
  EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
}  // namespace swell

namespace swell {
namespace {

// A level to ask for, the exit status it should give and, for a run that plays, the event that
// proves which layout was built.
struct LevelRun {
  int level;
  int status;
  const char* traced;  // a text the trace must hold ("" when the run is refused)
};

TEST(HeadlessRun, LevelPicksTheLayoutAndTracePositionsFollowsTheRunners) {
  // The game has 12 layouts counted from 0, so 11 is the last one and 12 the first to be refused.
  const LevelRun runs[] = {
      {11, 0, R"("ev":"level.build","layout":11,"stored":0,"count":12,"courses":3)"},
      {12, 2, ""},
  };
  for (const LevelRun& run : runs) {
    SCOPED_TRACE(run.level);
    testing::TempDir data;
    AppOptions options;
    options.headless = true;
    options.frames = 20;
    options.level = run.level;
    options.tracePositions = 10;
    options.assetsDir = testing::AssetsDir();
    options.dataDir = data.Path().string();
    options.tracePath = data.File("trace.jsonl");
    ASSERT_EQ(RunGame(options), run.status);
    const std::string trace = ReadAll(options.tracePath);
    // A refused run has no race to look at, so its status is the whole check.
    if (run.status != 0) continue;
    EXPECT_NE(trace.find(run.traced), std::string::npos) << trace;
    // Frames 10 and 20, three runners each.
    size_t positions = 0;
    for (size_t at = trace.find("runner.pos"); at != std::string::npos;
         at = trace.find("runner.pos", at + 1)) {
      ++positions;
    }
    // Two sampled frames times three runners.
    EXPECT_EQ(positions, 6u);
    // The comma after the 0 belongs to the search: it rules out a height such as 0.5.
    EXPECT_NE(trace.find(R"("ev":"runner.pos","runner":"CPUPlayer 2","x":-16,"y":0,)"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace swell
