#include "app/run.h"

#include <cstdio>
#include <iostream>

#include "app/game_types.h"
#include "platform/anim/animation_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/device/analytics.h"
#include "platform/fx/effects_setup.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs_command.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace swell {

std::string DataDirOf(const AppOptions& options) {
  return options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
}

void InstallAssetLoaders(Engine& engine) {
  InstallAudio(engine, /*headless=*/true);
  InstallAnimation(engine);
}

void InstallSystems(Engine& engine, const AppOptions& options) {
  InstallInput(engine);
  InstallAudio(engine, options.headless);
  InstallAnimation(engine);
  InstallEffects(engine);
}

int RunPrefs(const AppOptions& options) {
  return RunPrefsCommand(options.prefsArgs, DataDirOf(options), std::cout, std::cerr);
}

namespace {

std::string FirstScene(Engine& engine, const AppOptions& options) {
  if (!options.scene.empty()) return options.scene;
  if (options.demo) return "Demo";
  const auto& scenes = engine.assets().project().scenes;
  return scenes.empty() ? "" : scenes.front();
}

int RunHeadless(const AppOptions& options) {
  RegisterGameTypes();
  if (!options.tracePath.empty() && !Trace::OpenFile(options.tracePath)) {
    std::fprintf(stderr, "swellsprint: cannot write the trace file %s\n", options.tracePath.c_str());
    return 2;
  }
  int status = 0;
  const std::string dataDir = DataDirOf(options);
  Store::Install(KeyValueStore::OpenFile(dataDir));
  Analytics::UseDataDir(dataDir);
  {
    Engine engine(EngineConfig{options.assetsDir, options.seed, options.dt});
    InstallSystems(engine, options);
    if (!options.inputScript.empty()) {
      std::string error;
      auto script = ScriptedInput::Load(options.inputScript, &error);
      if (!script) {
        std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
        Trace::Close();
        return 2;
      }
      InstallInput(engine).SetScript(std::move(*script));
    }
    const std::string scene = FirstScene(engine, options);
    if (engine.scenes().LoadSceneNow(scene) == nullptr) {
      std::fprintf(stderr, "swellsprint: the scene '%s' cannot start:\n", scene.c_str());
      for (const auto& e : engine.scenes().lastErrors()) {
        std::fprintf(stderr, "  %s\n", e.ToString().c_str());
      }
      status = 2;
    } else {
      const int frames = options.frames >= 0 ? options.frames : (options.demo ? 300 : 600);
      engine.RunFrames(frames);
      std::printf("ran %d frames of '%s' (%.2f s of game time)\n", frames, scene.c_str(),
                  Time::time());
    }
  }
  Store::Current().Checkpoint();
  Trace::Close();
  return status;
}

}  // namespace

int RunGame(const AppOptions& options) {
  if (options.headless || options.demo) return RunHeadless(options);
  std::fprintf(stderr, "swellsprint: no window could be opened; try --headless\n");
  return 1;
}

}  // namespace swell
