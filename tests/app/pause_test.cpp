// Pausing the race, driven headless through input scripts and read back from
// the trace: what pauses, what does not, and that the race goes on exactly
// where it stopped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "economy/money/money_manager.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Taps "tap to play" at 0.2 s; the runner then runs straight to its goal.
const std::string kTapToPlay =
    R"({"t":0.2,"touch":"down","x":270,"y":480}
{"t":0.25,"touch":"up","x":270,"y":480}
)";
// Taps the pause card at 9 s.
const std::string kTapCardAtNine =
    R"({"t":9.0,"touch":"down","x":270,"y":480}
{"t":9.05,"touch":"up","x":270,"y":480}
)";

std::vector<std::string> RunScript(const std::string& script) {
  MoneyManager::ResetProcessState();
  testing::TempDir data;
  { std::ofstream(data.File("input.jsonl")) << script; }
  AppOptions options;
  options.headless = true;
  options.frames = 1800;
  options.assetsDir = testing::AssetsDir();
  options.dataDir = data.Path().string();
  options.tracePath = data.File("trace.jsonl");
  options.inputScript = data.File("input.jsonl");
  EXPECT_EQ(RunGame(options), 0);
  std::vector<std::string> lines;
  std::ifstream in(options.tracePath);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> EventsNamed(const std::vector<std::string>& trace, const std::string& ev) {
  std::vector<std::string> found;
  for (const std::string& line : trace) {
    if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

// The player's runner reaching its goal (computer runners have goals of their own).
std::vector<std::string> PlayerGoals(const std::vector<std::string>& trace) {
  std::vector<std::string> found;
  for (const std::string& line : EventsNamed(trace, "runner.goal")) {
    if (line.find("\"runner\":\"Player\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

// The text of a field's value in a trace line ("t", "frame", "by", ...).
std::string Field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return "";
  const size_t begin = at + key.size();
  return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

struct PauseCase {
  const char* name;
  std::string script;    // after the tap to play
  const char* pausedBy;  // "" when the race must not pause
  bool resumes;
};

TEST(GamePause, WindowEventsAndKeysPauseTheRaceWhichGoesOnWhereItStopped) {
  const std::vector<std::string> plain = RunScript(kTapToPlay);
  ASSERT_EQ(PlayerGoals(plain).size(), 1u);
  const std::string goalTime = Field(PlayerGoals(plain)[0], "t");

  const PauseCase cases[] = {
      {"focus lost, then a second pause by focus while paused",
       R"({"t":6.0,"window":"focus-lost"}
{"t":7.5,"window":"focus-gained"}
{"t":8.0,"window":"focus-lost"}
)" + kTapCardAtNine,
       "\"focus\"", true},
      {"escape pauses, and escape on the card closes it",
       R"({"t":5.0,"key":"Escape","down":true}
{"t":5.1,"key":"Escape","down":false}
{"t":7.0,"key":"Escape","down":true}
{"t":7.1,"key":"Escape","down":false}
)",
       "\"key\"", true},
      {"escape", R"({"t":5.0,"key":"Escape","down":true}
)" + kTapCardAtNine,
       "\"key\"", true},
      {"the phone's back button, never resumed", R"({"t":5.0,"key":"Back","down":true}
)",
       "\"key\"", false},
      {"focus lost on the title screen", R"({"t":0.1,"window":"focus-lost"}
)",
       "", false},
  };
  for (const PauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script =
        c.script.rfind("{\"t\":0.1", 0) == 0 ? c.script + kTapToPlay : kTapToPlay + c.script;
    const std::vector<std::string> trace = RunScript(script);
    const auto pauses = EventsNamed(trace, "game.pause");
    const auto resumes = EventsNamed(trace, "game.resume");
    const auto goals = PlayerGoals(trace);
    if (*c.pausedBy == '\0') {
      EXPECT_TRUE(pauses.empty());
      ASSERT_EQ(goals.size(), 1u);
      EXPECT_EQ(Field(goals[0], "t"), goalTime);
      continue;
    }
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(Field(pauses[0], "by"), c.pausedBy);
    const auto sounds = EventsNamed(trace, "audio.paused");
    ASSERT_GE(sounds.size(), 1u);
    EXPECT_EQ(Field(sounds[0], "paused"), "true");
    if (!c.resumes) {
      EXPECT_TRUE(resumes.empty());
      EXPECT_TRUE(goals.empty());  // held for the rest of the run
      EXPECT_EQ(Field(trace.back(), "t"), Field(pauses[0], "t"));
      continue;
    }
    ASSERT_EQ(resumes.size(), 1u);
    // Game time stood still while paused...
    EXPECT_EQ(Field(resumes[0], "t"), Field(pauses[0], "t"));
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(Field(sounds[1], "paused"), "false");
    // ...and the race reached its goal at the same game time as without the pause.
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(Field(goals[0], "t"), goalTime);
    EXPECT_GT(std::stoi(Field(goals[0], "frame")),
              std::stoi(Field(PlayerGoals(plain)[0], "frame")));
  }
}

}  // namespace
}  // namespace swell
