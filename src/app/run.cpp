#include "app/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/autoplay.h"
#include "app/frame_clock.h"
#include "app/frame_renderer.h"
#include "app/game_types.h"
#include "app/headless_steps.h"
#include "app/level_option.h"
#include "app/levels_bot.h"
#include "app/offscreen_shot.h"
#include "app/position_trace.h"
#include "app/race_watcher.h"
#include "foundation/presentation/debug_keys.h"
#include "platform/anim/animation_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/startup_timings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/device/analytics.h"
#include "platform/device/haptics.h"
#include "platform/fx/effects_setup.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/screen_capture.h"
#include "platform/render/window.h"
#include "platform/store/current_store.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/prefs_command.h"
#include "platform/text/font_locator.h"
#include "platform/text/text_measure.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "skins/shop/shop_screen.h"

namespace swell {

namespace {
// Checkpoints the save's write-ahead log when a scene goes, so SQLite never
// stalls a play frame with a checkpoint of its own. Changes a failed flush
// kept (a full disk) get another try first.
class StoreCheckpointer final : public EngineSystem {
 public:
  void OnPhase(FramePhase) override {}
  void OnSceneUnloading(Scene&) override {
    if (Store::Current().PendingChangeCount() > 0) Store::Current().Flush();
    Store::Current().Checkpoint();
  }
};
}  // namespace

std::string DataDirOf(const AppOptions& options) {
  return options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
}

void InstallAssetLoaders(Engine& engine) {
  InstallAudio(engine, /*headless=*/true);
  InstallAnimation(engine);
}

void InstallSystems(Engine& engine, const AppOptions& options) {
  InputService& input = InstallInput(engine);
  // The one place the safe area (--safe-area) reaches the UI.
  InstallUi(engine, &input.input())
      .SetSafeArea({static_cast<float>(options.safeTop), static_cast<float>(options.safeBottom)});
  InstallTweens(engine);
  InstallPhysics(engine);
  InstallAnimation(engine);
  InstallEffects(engine);
  InstallAudio(engine, options.headless);
  engine.AddSystem(std::make_unique<StoreCheckpointer>());
  if (options.tracePositions > 0) {
    engine.AddSystem(std::make_unique<PositionTracer>(options.tracePositions));
  }
}

int RunPrefs(const AppOptions& options) {
  return RunPrefsCommand(options.prefsArgs, DataDirOf(options), std::cout, std::cerr);
}

namespace {

// Feeds the run from --input FILE; false (with the reason printed) when the file is bad.
bool LoadInputScript(Engine& engine, const AppOptions& options) {
  if (options.inputScript.empty()) return true;
  std::string error;
  auto script = ScriptedInput::Load(options.inputScript, &error);
  if (!script) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return false;
  }
  InstallInput(engine).SetScript(std::move(*script));
  return true;
}

// Process-wide set-up of a run: the game's classes, the save, analytics and the
// trace. False (with the reason printed) when the trace file cannot be written.
bool BeginRun(const AppOptions& options, std::string& dataDir) {
  RegisterGameTypes();
  if (!options.tracePath.empty() && !Trace::OpenFile(options.tracePath)) {
    std::fprintf(stderr, "swellsprint: cannot write the trace file %s\n",
                 options.tracePath.c_str());
    return false;
  }
  dataDir = DataDirOf(options);
  Store::Install(KeyValueStore::OpenFile(dataDir));
  Analytics::UseDataDir(dataDir);
  return true;
}

// False when the trace could not be written in full.
bool EndRun() {
  // What a failed flush kept (a full disk since freed) is saved before the store goes.
  if (Store::Current().PendingChangeCount() > 0) Store::Current().Flush();
  Store::Current().Checkpoint();
  Trace::Close();
  return !Trace::WriteFailed();
}

// --shop: the shop scene over the first one, as the title's shop button opens it.
bool OpenShopAtStart(Engine& engine, const AppOptions& options) {
  if (!options.shop) return true;
  if (engine.scenes().LoadSceneNow("Shop", LoadSceneMode::Additive) != nullptr) {
    for (ShopScreen* opener : FindObjectsOfType<ShopScreen>()) opener->PutAwayWhatIsUnder();
    return true;
  }
  std::fprintf(stderr, "swellsprint: the shop cannot open:\n");
  for (const auto& e : engine.scenes().lastErrors())
    std::fprintf(stderr, "  %s\n", e.ToString().c_str());
  return false;
}

// The frame rate, the input script and the first scene; false (with every
// problem printed) when the run cannot start.
bool StartScene(Engine& engine, const AppOptions& options, const std::string& scene) {
  FrameRateChanger::Setting();
  if (!LoadInputScript(engine, options)) return false;
  if (engine.scenes().LoadSceneNow(scene) != nullptr) {
    std::string error;
    if (ApplyLevelOption(options, error)) return OpenShopAtStart(engine, options);
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return false;
  }
  std::fprintf(stderr, "swellsprint: the scene '%s' cannot start:\n", scene.c_str());
  for (const auto& e : engine.scenes().lastErrors()) {
    std::fprintf(stderr, "  %s\n", e.ToString().c_str());
  }
  return false;
}

// --record FILE: the run's touches, keys and window events as an input script.
struct Recording {
  std::ofstream file;
  std::unique_ptr<InputRecorder> recorder;
};

// Nothing to do without --record; false (with the reason printed) when the file cannot be written.
bool OpenRecording(const AppOptions& options, InputSystem& input, Recording& recording) {
  if (options.recordPath.empty()) return true;
  recording.file.open(options.recordPath);
  if (!recording.file) {
    std::fprintf(stderr, "swellsprint: cannot write %s\n", options.recordPath.c_str());
    return false;
  }
  // Replays need the same seed; the size tells where the touches were.
  recording.file << "# recorded by swellsprint: --seed " << options.seed << " --size "
                 << options.width << "x" << options.height << "\n";
  recording.recorder = std::make_unique<InputRecorder>(input, recording.file);
  return true;
}

// Stamps what the coming frame's input brings with the time it is read at.
void BeforeFrame(Recording& recording) {
  if (recording.recorder) recording.recorder->SetTime(Time::unscaledTime());
}

// The race's result line; false when there was none (the stored score then
// belongs to an earlier run, so it is not shown).
bool PrintSummary(const RaceSummary& summary) {
  if (summary.result == "none") {
    std::printf("result: none after %.2f s of game time\n", Time::unscaledTime());
    return false;
  }
  std::printf("result: %s, race time %.2f s, score %.3f\n", summary.result.c_str(),
              summary.raceSeconds, summary.score);
  return true;
}

std::string FirstScene(Engine& engine, const AppOptions& options) {
  if (!options.scene.empty()) return options.scene;
  if (options.demo) return "Game";
  const auto& scenes = engine.assets().project().scenes;
  return scenes.empty() ? "" : scenes.front();
}

int RunHeadless(const AppOptions& options) {
  std::string dataDir;
  if (!BeginRun(options, dataDir)) return 2;
  int status = 0;
  {
    // --screenshot: a GL context for the one picture taken at the end.
    std::unique_ptr<OffscreenShot> shot;
    if (!options.screenshotPath.empty()) {
      std::string error;
      shot = OffscreenShot::Open({options.width, options.height}, &error);
      if (shot == nullptr) {
        std::fprintf(stderr, "swellsprint: no screenshot: %s\n", error.c_str());
        EndRun();
        return 1;
      }
    }
    const HeadlessSteps steps = StepsFor(options.dt);
    // Only a screenshot draws a headless frame; without one no pose or particle is ever seen.
    const bool drawsFrames = shot != nullptr;
    Engine engine(EngineConfig{options.assetsDir, options.seed, steps.subStep, drawsFrames});
    InstallSystems(engine, options);
    Screen::SetSize(options.width, options.height);
    if (UiSystem* ui = FindUiSystem()) ui->SetScreenSize(Vec2(options.width, options.height));
    Recording recording;
    FrameClock clock;
    const std::string scene = FirstScene(engine, options);
    if (!OpenRecording(options, InstallInput(engine).input(), recording) ||
        !StartScene(engine, options, scene)) {
      status = 2;
    } else {
      // One headless frame: the recording's clock, the frame and its timing.
      const auto runFrame = [&] {
        BeforeFrame(recording);
        clock.Begin();
        engine.Frame();
        clock.End();
      };
      // --frames, or a default given in frames of game time, in steps of --dt.
      const auto stepLimit = [&](int64_t defaultFrames) {
        return (options.frames >= 0 ? options.frames : defaultFrames) * steps.subSteps;
      };
      // Without --frames a race gets five minutes of game time at most.
      const int64_t raceFrames = RunFramesFor(300.0, options.dt);
      if (options.levels > 0) {
        std::unique_ptr<LevelsBot> bot = InstallLevelsBot(engine, options);
        const int64_t limit = stepLimit(raceFrames * options.levels);
        for (int64_t frame = 0; frame < limit && !bot->Finished(); ++frame) runFrame();
        status = FinishLevels(*bot);
      } else if (options.autoplay || options.demo) {
        AutoplayBot bot;
        InstallInput(engine).SetBot([&bot](InputSystem& input) { bot.Drive(input); });
        const int64_t limit = stepLimit(raceFrames);
        const bool stopAtResult = options.untilResult || options.demo;
        for (int64_t frame = 0; frame < limit && !(bot.Finished() && stopAtResult); ++frame) {
          runFrame();
        }
        if (!PrintSummary(bot.Summary()) && stopAtResult) status = 1;
      } else if (options.untilResult) {
        // A replay (--input) watched like the bot's race: it stops a second after the result.
        RaceWatcher watcher;
        const int64_t limit = stepLimit(raceFrames);
        for (int64_t frame = 0; frame < limit && !watcher.Finished(); ++frame) {
          runFrame();
          watcher.Watch();
        }
        if (!PrintSummary(watcher.Summary())) status = 1;
      } else {
        const int frames = options.frames >= 0 ? options.frames : 600;
        for (int64_t frame = 0; frame < int64_t{frames} * steps.subSteps; ++frame) runFrame();
        std::printf("ran %d frames of '%s' (%.2f s of game time)\n", frames, scene.c_str(),
                    Time::time());
      }
    }
    if (shot != nullptr && status == 0) {
      std::string error;
      if (!shot->Write(options.screenshotPath, &error)) {
        std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
        status = 1;
      }
    }
  }
  if (!EndRun() && status == 0) status = 1;
  return status;
}

int RunWindowed(const AppOptions& options) {
  // Say it in one line before SDL probes every video back end and complains about each.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    std::fprintf(stderr,
                 "swellsprint: no display found; run with --headless to play without a display.\n");
    return 1;
  }
  std::string error;
  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  std::optional<StartupTimings::Scope> windowTiming(StartupPhase::Window);
  std::unique_ptr<Window> window = Window::Create(windowOptions, &error);
  if (window == nullptr) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return 1;
  }
  // The title's labels need the font files: fontconfig and SDL_ttf start on
  // another thread once the window is open (started sooner, their library
  // loads queued behind the window's and slowed both).
  PrefetchFontFiles();
  std::unique_ptr<Renderer> renderer = Renderer::Create(*window, &error);
  if (renderer == nullptr) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return 1;
  }
  windowTiming.reset();
  std::string dataDir;
  if (!BeginRun(options, dataDir)) return 2;
  Haptics::InstallBackend(MakeControllerRumbleHaptics());
  int status = 0;
  {
    Engine engine(EngineConfig{options.assetsDir, options.seed, options.dt});
    InstallSystems(engine, options);
    engine.AddSystem(std::make_unique<FrameRenderer>(*renderer, dataDir));
    InputSystem& input = InstallInput(engine).input();
    Recording recording;
    if (!OpenRecording(options, input, recording)) status = 2;
    const Vec2Int size = window->DrawableSize();
    Screen::SetSize(size.x, size.y);
    if (status == 0 && !StartScene(engine, options, FirstScene(engine, options))) status = 2;
    std::unique_ptr<LevelsBot> levelsBot = InstallLevelsBot(engine, options);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    FrameClock frameClock;
    UiSystem* const ui = FindUiSystem();
    for (int frame = 0; status == 0 && (options.frames < 0 || frame < options.frames) &&
                        !(levelsBot && levelsBot->Finished());
         ++frame) {
      BeforeFrame(recording);
      const WindowEvents events = window->PollEvents(input);
      if (events.quitRequested) break;
      const Vec2Int drawable = window->DrawableSize();
      Screen::SetSize(drawable.x, drawable.y);
      if (ui != nullptr) ui->SetScreenSize(Vec2(drawable));
      const Clock::time_point now = Clock::now();
      // Real time drives the game; a long stall (a dragged window) counts as one slow frame.
      const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1e-4f, 0.1f);
      last = now;
      frameClock.Begin();
      engine.Frame(dt);
      window->Present();
      frameClock.End();
      if (Input::GetKeyDown(Key::F11)) window->ToggleFullscreen();
      if (Input::GetKeyDown(Key::PrintScreen)) ScreenCapture::Request("ScreenShot");
      if (const int fps = Time::targetFrameRate(); fps > 0) {
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
      }
    }
    if (levelsBot && status == 0) status = FinishLevels(*levelsBot);
  }
  if (!EndRun() && status == 0) status = 1;
  return status;
}

}  // namespace

int RunGame(const AppOptions& options) {
  if (options.timings) StartupTimings::Enable();  // main enables it earlier, to see pre-main
  const int status = options.headless || options.demo ? RunHeadless(options) : RunWindowed(options);
  if (options.timings) std::fputs(StartupTimings::Report().c_str(), stderr);
  return status;
}

}  // namespace swell
