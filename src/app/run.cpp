#include "app/run.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/frame_clock.h"
#include "app/headless_steps.h"
#include "bots/autoplay.h"
#include "bots/levels_bot.h"
#include "bots/race_record.h"
#include "bots/race_watcher.h"
#include "game/game_session.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/startup_timings.h"
#include "platform/core/time.h"
#include "platform/device/haptics.h"
#include "platform/frame/frame_renderer.h"
#include "platform/frame/label_images.h"
#include "platform/frame/offscreen_shot.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/screen_capture.h"
#include "platform/render/window.h"
#include "platform/store/prefs_command.h"
#include "platform/text/font_locator.h"
#include "platform/ui/ui_system.h"

namespace swell {

int RunPrefs(const AppOptions& options) {
  return RunPrefsCommand(options.prefsArgs, DataDirOr(options.dataDir), std::cout, std::cerr);
}

namespace {

// What the game's run needs of the command line.
SessionOptions SessionOptionsOf(const AppOptions& options) {
  SessionOptions session;
  session.dataDir = options.dataDir;
  session.tracePath = options.tracePath;
  session.inputScript = options.inputScript;
  session.scene = options.scene;
  session.demo = options.demo;
  session.level = options.level;
  session.shop = options.shop;
  session.systems.headless = options.headless;
  session.systems.tracePositions = options.tracePositions;
  session.systems.safeTop = options.safeTop;
  session.systems.safeBottom = options.safeBottom;
  return session;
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
    std::fprintf(stderr, "swellsprint: cannot write %s: %s\n", options.recordPath.c_str(),
                 std::strerror(errno));
    return false;
  }
  // Replays need the same seed; the size tells where the touches were.
  recording.file << "# recorded by swellsprint: --seed " << options.seed << " --size "
                 << options.width << "x" << options.height << "\n";
  recording.recorder = std::make_unique<InputRecorder>(input, recording.file);
  return true;
}

// False (with the path and the error printed) when the recording could not be
// written in full; the game ends with a non-zero status then.
bool CloseRecording(const AppOptions& options, Recording& recording) {
  if (!recording.file.is_open()) return true;
  recording.recorder.reset();
  errno = 0;
  recording.file.flush();
  const bool written = recording.file.good();
  const int writeErrno = errno;
  recording.file.close();
  if (written && !recording.file.fail()) return true;
  const int code = writeErrno != 0 ? writeErrno : errno;
  std::fprintf(stderr, "swellsprint: writing the recording %s failed: %s\n",
               options.recordPath.c_str(), code != 0 ? std::strerror(code) : "write error");
  return false;
}

// Stamps what the coming frame's input brings with the time it is read at.
void BeforeFrame(Recording& recording) {
  if (recording.recorder) recording.recorder->SetTime(Time::unscaledTime());
}

// The race's result line, `fields` after it; false when there was none (the
// stored score then belongs to an earlier run, so it is not shown).
bool PrintSummary(const RaceSummary& summary, const std::string& fields = "") {
  if (summary.result == "none") {
    std::printf("result: none after %.2f s of game time%s\n", Time::unscaledTime(), fields.c_str());
    return false;
  }
  std::printf("result: %s, race time %.2f s, score %.3f%s\n", summary.result.c_str(),
              summary.raceSeconds, summary.score, fields.c_str());
  return true;
}

// A bot's race line: the summary line with the race's record after it.
bool PrintBotRace(const BotRace& race, int level) {
  RaceRecord record = race.Record();
  record.layout = level >= 0 ? level + 1 : BuiltLayoutNumber();
  return PrintSummary(race.Summary(), ResultLineFields(record));
}

int RunHeadless(const AppOptions& options) {
  GameSession session(SessionOptionsOf(options));
  if (!session.Begin()) return session.ExitStatus();
  // --screenshot: a GL context for the one picture taken at the end (it outlives the engine).
  std::unique_ptr<OffscreenShot> shot;
  if (!options.screenshotPath.empty()) {
    std::string error;
    shot = OffscreenShot::Open({options.width, options.height}, &error);
    if (shot == nullptr) {
      std::fprintf(stderr, "swellsprint: no screenshot: %s\n", error.c_str());
      session.End();
      return 1;
    }
  }
  int status = 0;
  {
    const HeadlessSteps steps = StepsFor(options.dt);
    // Only a screenshot draws a headless frame; without one no pose or particle is ever seen.
    const bool drawsFrames = shot != nullptr;
    Engine& engine = session.OpenEngine(
        EngineConfig{options.assetsDir, options.seed, steps.subStep, drawsFrames});
    engine.SetScreenSize({options.width, options.height});
    Recording recording;
    FrameClock clock;
    const std::string scene = session.FirstScene();
    if (!OpenRecording(options, InstallInput(engine).input(), recording) || !session.Start()) {
      status = 2;
    } else {
      // One headless frame: the recording's clock, the frame and its timing;
      // false once the game met content it cannot play.
      const auto runFrame = [&] {
        BeforeFrame(recording);
        clock.Begin();
        engine.Frame();
        clock.End();
        return !session.Refused();
      };
      // --frames, or a default given in frames of game time, in steps of --dt.
      const auto stepLimit = [&](int64_t defaultFrames) {
        return (options.frames >= 0 ? options.frames : defaultFrames) * steps.subSteps;
      };
      // Without --frames a race gets five minutes of game time at most.
      const int64_t raceFrames = RunFramesFor(300.0, options.dt);
      if (options.levels > 0) {
        std::unique_ptr<LevelsBot> bot = InstallLevelsBot(engine, options.levels);
        const int64_t limit = stepLimit(raceFrames * options.levels);
        bool playable = true;
        for (int64_t frame = 0; frame < limit && !bot->Finished() && playable; ++frame) {
          playable = runFrame();
        }
        status = playable ? FinishLevels(*bot) : 2;
      } else if (options.autoplay || options.demo || !options.bot.empty()) {
        BotRace race(options.bot.empty() ? "sharp" : options.bot, options.level + 1, options.seed);
        InstallInput(engine).SetBot([&race](InputSystem& input) { race.Drive(input); });
        const int64_t limit = stepLimit(raceFrames);
        const bool stopAtResult = options.untilResult || options.demo;
        bool playable = true;
        for (int64_t frame = 0; frame < limit && !(race.Finished() && stopAtResult) && playable;
             ++frame) {
          if (options.untilResult && race.TimedOut()) break;
          playable = runFrame();
        }
        if (!race.Resulted()) race.Stop();
        if (!playable)
          status = 2;
        else if (!PrintBotRace(race, options.level) && stopAtResult)
          status = 1;
      } else if (options.untilResult) {
        // A replay (--input) watched like the bot's race: it stops a second after the result.
        RaceWatcher watcher;
        const int64_t limit = stepLimit(raceFrames);
        bool playable = true;
        for (int64_t frame = 0; frame < limit && !watcher.Finished() && playable; ++frame) {
          playable = runFrame();
          watcher.Watch();
        }
        if (!playable)
          status = 2;
        else if (!PrintSummary(watcher.Summary()))
          status = 1;
      } else {
        const int frames = options.frames >= 0 ? options.frames : 600;
        bool playable = true;
        for (int64_t frame = 0; frame < int64_t{frames} * steps.subSteps && playable; ++frame) {
          playable = runFrame();
        }
        if (playable)
          std::printf("ran %d frames of '%s' (%.2f s of game time)\n", frames, scene.c_str(),
                      Time::time());
        else
          status = 2;
      }
    }
    if (!CloseRecording(options, recording) && status == 0) status = 1;
    if (shot != nullptr && status == 0) {
      std::string error;
      if (!shot->Write(options.screenshotPath, &error)) {
        std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
        status = 1;
      }
    }
  }
  if (!session.End() && status == 0) status = 1;
  return status;
}

// The first scene of a windowed run and the pictures of its labels, made
// once the window is open. The engine and SDL stay on the main thread: a
// scene build beside the window's creation would share SDL's and the mixer's
// unlocked state for a few milliseconds of start-up. 0, or the exit status of
// a failed start.
int PrepareFirstScene(GameSession& session, std::unique_ptr<LabelImages>& labels) {
  if (!session.Start()) return 2;
  labels = std::make_unique<LabelImages>(UiTextMeasure(), TextAtlas::kSize);
  if (UiSystem* ui = session.engine().System<UiSystem>()) labels->Prepare(*ui);
  return 0;
}

int RunWindowed(const AppOptions& options) {
  // Say it in one line before SDL probes every video back end and complains about each.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    std::fprintf(stderr,
                 "swellsprint: no display found; run with --headless to play without a display.\n");
    return 1;
  }
  // SDL loads while the save and the engine open.
  std::future<void> sdlLoaded = Window::PreloadLibrary();
  GameSession session(SessionOptionsOf(options));
  if (!session.Begin()) return session.ExitStatus();
  Haptics::InstallBackend(MakeControllerRumbleHaptics());
  Engine& engine = session.OpenEngine(EngineConfig{options.assetsDir, options.seed, options.dt});
  InputSystem& input = InstallInput(engine).input();
  Recording recording;
  if (!OpenRecording(options, input, recording)) return 2;
  // The window's drawable size replaces this once it is open (the same but on
  // a high-density or full screen).
  engine.SetScreenSize({options.width, options.height});
  // The title's labels need the font files: fontconfig and SDL_ttf start now.
  PrefetchFontFiles();
  std::string error;
  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  std::optional<StartupTimings::Scope> windowTiming(StartupPhase::Window);
  std::unique_ptr<Window> window = Window::Create(windowOptions, &error);
  std::unique_ptr<Renderer> renderer =
      window != nullptr ? Renderer::Create(*window, &error) : nullptr;
  windowTiming.reset();
  if (renderer == nullptr) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<LabelImages> labels;
  int status = PrepareFirstScene(session, labels);
  if (status != 0) return status;
  {
    engine.AddSystem(
        std::make_unique<FrameRenderer>(*renderer, session.dataDir(), std::move(labels)));
    engine.SetScreenSize(window->DrawableSize());
    std::unique_ptr<LevelsBot> levelsBot = InstallLevelsBot(engine, options.levels);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    FrameClock frameClock;
    for (int frame = 0; status == 0 && (options.frames < 0 || frame < options.frames) &&
                        !(levelsBot && levelsBot->Finished());
         ++frame) {
      BeforeFrame(recording);
      const WindowEvents events = window->PollEvents(input);
      if (events.quitRequested) break;
      engine.SetScreenSize(window->DrawableSize());
      const Clock::time_point now = Clock::now();
      // Real time drives the game; a long stall (a dragged window) counts as one slow frame.
      const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1e-4f, 0.1f);
      last = now;
      frameClock.Begin();
      engine.Frame(dt);
      window->Present();
      frameClock.End();
      if (session.Refused()) {
        status = 2;
        break;
      }
      if (Input::GetKeyDown(Key::F11)) window->ToggleFullscreen();
      if (Input::GetKeyDown(Key::PrintScreen)) ScreenCapture::Request("ScreenShot");
      // The first frame (shaders built, labels uploaded) is late anyway: the
      // frame rate's pacing starts with the second.
      if (const int fps = Time::targetFrameRate(); fps > 0 && frame > 0) {
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
      }
    }
    if (levelsBot && status == 0) status = FinishLevels(*levelsBot);
    if (!CloseRecording(options, recording) && status == 0) status = 1;
  }
  // The process ends next, and its sound device with it: no wait for the
  // queued sound to drain after the last frame.
  LeaveSoundDeviceToProcessExit();
  if (!session.End() && status == 0) status = 1;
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
