#pragma once
// The command line of swellsprint.
#include <optional>
#include <string>
#include <vector>

namespace swell {

struct AppOptions {
  enum class Command { Play, Validate, Dump, Prefs, Skin, Balance, Help, Version };
  Command command = Command::Play;
  bool headless = false;
  bool demo = false;
  bool autoplay = false;  // --autoplay: the same as --bot sharp
  std::string bot;        // --bot PROFILE: a player model plays the race (empty: none)
  bool untilResult = false;
  bool shop = false;  // start with the skin shop open
  std::string scene;  // empty: the first scene of the build
  int frames = -1;    // -1: until the run ends by itself
  float dt = 1.0f / 60.0f;
  uint64_t seed = 1;
  std::string dataDir;    // empty: the XDG default
  std::string assetsDir;  // empty: SWELL_ASSETS or the built-in path
  std::string tracePath;
  std::string inputScript;
  std::string recordPath;  // write the run's input here as an input script
  int width = 540;         // --size: the screen (window) size in pixels
  int height = 960;
  // --safe-area TOP,BOTTOM: screen pixels at the top and bottom the UI keeps out of
  int safeTop = 0;
  int safeBottom = 0;
  std::string screenshotPath;  // headless runs: the last frame, drawn offscreen, as a PNG
  bool timings = false;        // print the start-up split and frame statistics at exit
  std::vector<std::string> prefsArgs;
  int level = -1;          // --level N: play layout N (-1: the stored level)
  int tracePositions = 0;  // --trace-positions K: runner positions every K frames (0: off)
  int levels = 0;          // --levels N: a bot plays N levels through the scene flow (0: off)
  std::vector<std::string> skinArgs;
  std::vector<std::string> balanceArgs;
};

struct ParseResult {
  std::optional<AppOptions> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace swell
