// swellsprint: the game in a window, a headless run, and the tools around it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "authoring/skin_editor.h"
#include "authoring/validate.h"
#include "bots/farm/balance_command.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/core/scene_manager.h"
#include "platform/core/startup_timings.h"

#ifndef SWELL_DEFAULT_ASSETS
// Used when the build sets no path; being relative, it depends on the working directory.
#define SWELL_DEFAULT_ASSETS "assets"
#endif

namespace {

// The option wins over the environment, and the environment over the built-in path. A SWELL_ASSETS
// that is set but empty still counts as set and gives an empty path.
std::string FindAssets(const std::string& given) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("SWELL_ASSETS")) return env;
  return SWELL_DEFAULT_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
  using swell::AppOptions;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const swell::ParseResult parsed = swell::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "swellsprint: %s\n\n%s", parsed.error.c_str(), swell::UsageText());
    // Status 2 marks a command line that could not be parsed; the reason and the usage go to
    // stderr, so stdout stays empty.
    return 2;
  }
  AppOptions options = *parsed.options;
  // Switched on before the other work, so that the start-up split can cover it.
  if (options.timings) swell::StartupTimings::Enable();
  // Resolved once here, so the commands below get the final folder and need not look at the
  // environment.
  options.assetsDir = FindAssets(options.assetsDir);
  // Each case returns its own exit status except Play, which leaves the switch and reaches
  // RunGame.
  switch (options.command) {
    case AppOptions::Command::Help:
      std::fputs(swell::UsageText(), stdout);
      return 0;
    case AppOptions::Command::Version:
      std::printf("swellsprint %s\n", SWELL_VERSION);
      return 0;
    case AppOptions::Command::Prefs:
      return swell::RunPrefs(options);
    case AppOptions::Command::Balance:
      return swell::RunBalanceCommand(options.balanceArgs, options.assetsDir, std::cout, std::cerr);
    case AppOptions::Command::Skin:
      return swell::RunSkinCommand(options.skinArgs, options.assetsDir, std::cout, std::cerr);
    case AppOptions::Command::Validate: {
      // The types are registered before the engine exists, and the loaders installed before any
      // asset is read.
      swell::RegisterGameTypes();
      swell::Engine engine(swell::EngineConfig{options.assetsDir, options.seed, options.dt});
      swell::InstallAssetLoaders(engine);
      // Any non-zero return becomes 1, as a larger number may not survive as an exit status: 256
      // would arrive as 0 on POSIX systems.
      return swell::ValidateAssets(engine, std::cout) == 0 ? 0 : 1;
    }
    case AppOptions::Command::Dump: {
      swell::RegisterGameTypes();
      swell::Engine engine(swell::EngineConfig{options.assetsDir, options.seed, options.dt});
      swell::InstallAssetLoaders(engine);
      swell::LoadErrors errors;
      auto scene = engine.scenes().BuildScene(options.scene, engine.scenes().PathOf(options.scene),
                                              nullptr, errors);
      // A scene that could not be built prints its load errors, one a line, and ends with 2, with
      // nothing on stdout.
      if (scene == nullptr) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
        return 2;
      }
      std::puts(swell::DumpScene(*scene).c_str());
      // The objects are destroyed through the engine while it is still alive; it goes out of scope
      // at the return.
      for (auto* root : scene->GetRootGameObjects()) engine.DestroyImmediate(root);
      return 0;
    }
    case AppOptions::Command::Play:
      break;
  }
  return swell::RunGame(options);
}
