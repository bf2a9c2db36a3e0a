// The game in a browser page: the same session, scenes and bots as the
// desktop, driven one frame per animation frame by emscripten's main loop.
// WebGL2 through SDL's canvas window; the save on IndexedDB (the page mounts
// it at /save before main runs); the page's URL parameters in place of the
// command line (web/page_options.h).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_steps.h"
#include "bots/autoplay.h"
#include "bots/levels_bot.h"
#include "game/game_session.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/frame/frame_gate.h"
#include "platform/frame/frame_renderer.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "web/frame_stats.h"
#include "web/page_bridge.h"
#include "web/page_options.h"

namespace swell {
namespace {

// Where the page mounts IndexedDB, and where the page's files put the assets.
constexpr const char* kSaveDir = "/save";
constexpr const char* kAssetsDir = "/assets";
// A bot run's screen: the desktop's default size, so both builds play the
// same touches.
constexpr int kBotWidth = 540;
constexpr int kBotHeight = 960;
// A bot run plays fixed steps as fast as this much of each animation frame allows.
constexpr double kBotFrameBudgetMs = 12.0;

struct WebRun {
  PageOptions options;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<GameSession> session;
  Engine* engine = nullptr;
  InputSystem* input = nullptr;
  FrameGate* gate = nullptr;
  std::unique_ptr<LevelsBot> levels;
  std::unique_ptr<AutoplayBot> autoplay;
  FrameStats stats;
  // bench=1: the heap in use at the frame each level was reported in.
  std::vector<size_t> levelHeap;
  double lastMs = 0;
  bool drawn = false;
  bool over = false;
  uint64_t savedWrites = 0;
};

WebRun* g_run = nullptr;

void Stop(WebRun& run, const std::string& why) {
  run.over = true;
  if (!why.empty()) page::Stopped(why);
  if (run.session) run.session->End();
  page::SyncSave();
  emscripten_cancel_main_loop();
}

// Copies the save into IndexedDB whenever the store wrote its file.
void SyncWhenWritten(WebRun& run) {
  const uint64_t writes = Store::Current().FileWriteCount();
  if (writes == run.savedWrites) return;
  run.savedWrites = writes;
  page::SyncSave();
}

void FollowScreen(WebRun& run) {
  run.engine->SetScreenSize(run.window->DrawableSize());
}

// One animation frame of a bot run: fixed steps, the first drawn (none with draw=0).
void BotSteps(WebRun& run) {
  const double start = emscripten_get_now();
  bool first = true;
  do {
    run.gate->SetDrawing(first && run.options.draw);
    first = false;
    const int played = run.levels->Played();
    run.engine->Frame();
    if (run.options.bench && run.levels->Played() != played) run.levelHeap.push_back(HeapInUse());
    if (run.session->Refused()) return;
  } while (!run.levels->Finished() && emscripten_get_now() - start < kBotFrameBudgetMs);
  run.gate->SetDrawing(true);
}

void Frame(void*) {
  WebRun& run = *g_run;
  if (run.over) return;
  run.window->PollEvents(*run.input);
  if (run.levels == nullptr) FollowScreen(run);
  const double now = emscripten_get_now();
  if (run.levels != nullptr) {
    BotSteps(run);
  } else {
    // Real time drives the game, as in the desktop window; a stall (a tab
    // brought back) counts as one slow frame.
    const float dt = std::clamp(static_cast<float>((now - run.lastMs) / 1000.0), 1e-4f, 0.1f);
    run.engine->Frame(dt);
    if (run.options.bench) page::WaitForGpu();
  }
  run.lastMs = now;
  if (run.options.bench && run.levels == nullptr) run.stats.Add(emscripten_get_now() - now);
  if (run.options.traceToConsole) Trace::Flush();
  std::fflush(stdout);
  if (!run.drawn) {
    run.drawn = true;
    page::FirstFrameDrawn();
  }
  SyncWhenWritten(run);
  if (run.session->Refused()) {
    Stop(run, "The game stopped: the content named above cannot be played.");
    return;
  }
  if (run.levels != nullptr && run.levels->Finished()) {
    FinishLevels(*run.levels);
    Stop(run, "");
  }
}

int Start(WebRun& run) {
  std::string error;
  WindowOptions windowOptions;
  if (run.options.levels > 0) {
    windowOptions.width = kBotWidth;
    windowOptions.height = kBotHeight;
    windowOptions.resizable = false;
  }
  run.window = Window::Create(windowOptions, &error);
  if (run.window != nullptr) run.renderer = Renderer::Create(*run.window, &error);
  if (run.renderer == nullptr) {
    page::Stopped("This browser cannot show the game: " + error);
    return 1;
  }
  SessionOptions sessionOptions;
  sessionOptions.dataDir = kSaveDir;
  if (run.options.traceToConsole) sessionOptions.tracePath = "/dev/stdout";
  sessionOptions.systems.tracePositions = run.options.tracePositions;
  run.session = std::make_unique<GameSession>(sessionOptions);
  if (!run.session->Begin()) {
    page::Stopped("The game could not start (see the console).");
    return 2;
  }
  Engine& engine =
      run.session->OpenEngine(EngineConfig{kAssetsDir, run.options.seed, kGameStep, true});
  run.engine = &engine;
  run.gate = &engine.AddSystem(std::make_unique<FrameGate>(
      std::make_unique<FrameRenderer>(*run.renderer, run.session->dataDir())));
  run.input = &InstallInput(engine).input();
  if (run.options.levels > 0) {
    engine.SetScreenSize({kBotWidth, kBotHeight});
  } else {
    FollowScreen(run);
  }
  if (!run.session->Start()) {
    page::Stopped("The game could not start: the content named above cannot be played.");
    return 2;
  }
  run.levels = InstallLevelsBot(engine, run.options.levels);
  if (run.levels != nullptr) run.levelHeap.reserve(run.options.levels);
  if (run.levels == nullptr && run.options.autoplay) {
    run.autoplay = std::make_unique<AutoplayBot>();
    InstallInput(engine).SetBot([bot = run.autoplay.get()](InputSystem& in) { bot->Drive(in); });
  }
  run.savedWrites = Store::Current().FileWriteCount();
  run.lastMs = emscripten_get_now();
  return 0;
}

}  // namespace
}  // namespace swell

extern "C" {

// Frame times (bench=1): the median and the 95th percentile of the frames
// since the last call, in milliseconds, and how many there were.
EMSCRIPTEN_KEEPALIVE double swell_frame_ms(int percentile) {
  return swell::g_run != nullptr ? swell::g_run->stats.Percentile(percentile) : 0;
}
EMSCRIPTEN_KEEPALIVE int swell_frame_count() {
  return swell::g_run != nullptr ? swell::g_run->stats.Count() : 0;
}
EMSCRIPTEN_KEEPALIVE void swell_frame_reset() {
  if (swell::g_run != nullptr) swell::g_run->stats.Reset();
}
// Bytes of the heap in use at the frame the bot reported level `level`
// (1-based; bench=1), or -1 before that.
EMSCRIPTEN_KEEPALIVE double swell_level_heap(int level) {
  if (swell::g_run == nullptr || level < 1 ||
      static_cast<size_t>(level) > swell::g_run->levelHeap.size())
    return -1;
  return static_cast<double>(swell::g_run->levelHeap[level - 1]);
}
// Levels the bot has finished so far.
EMSCRIPTEN_KEEPALIVE int swell_levels_played() {
  return swell::g_run != nullptr && swell::g_run->levels ? swell::g_run->levels->Played() : 0;
}

}  // extern "C"

int main() {
  using namespace swell;
  g_run = new WebRun();  // lives as long as the page
  g_run->options = ParsePageOptions(page::Query());
  if (!g_run->options.ignored.empty()) {
    std::string names;
    for (const std::string& name : g_run->options.ignored)
      names += (names.empty() ? "" : ", ") + name;
    page::Warn("swellsprint: ignored URL parameter(s): " + names);
  }
  if (const int status = Start(*g_run); status != 0) return status;
  emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
  return 0;
}
