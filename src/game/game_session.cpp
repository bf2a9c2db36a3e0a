/*
 * Runs one session from process-wide set-up to teardown. Begin opens the trace, locks the save and
 * installs the store; OpenEngine then builds the engine that Start, FirstScene and the two helpers
 * work on. Start loads the input script, the first scene, the level option and the shop in that
 * order, stopping at the first failure. End undoes the set-up, and begun_ records whether there is
 * any to undo.
 */
#include "game/game_session.h"

#include <cstdio>
#include <filesystem>

#include "foundation/presentation/debug_keys.h"
#include "game/game_types.h"
#include "game/level_option.h"
#include "platform/core/asset_database.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/device/analytics.h"
#include "platform/input/input_script.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/save_lock.h"

namespace swell {

std::string DataDirOr(const std::string& given) {
  return given.empty() ? DefaultDataDir() : given;
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  if (begun_) End();
}

// Sets begun_ only after every step has succeeded, so a failed Begin must clean up after itself:
// End would return early and leave the trace open.
bool GameSession::Begin() {
  RegisterGameTypes();
  if (!options_.tracePath.empty() && !Trace::OpenFile(options_.tracePath)) {
    std::fprintf(stderr, "swellsprint: cannot write the trace file %s\n",
                 options_.tracePath.c_str());
    return false;
  }
  dataDir_ = DataDirOr(options_.dataDir);
  std::error_code ec;
  // The error_code overload keeps a failure from throwing; ec is not looked at, so the run carries
  // on to the lock either way.
  std::filesystem::create_directories(dataDir_, ec);
  std::string error;
  // The lock is taken before the store is opened, so a session that fails to get it never opens
  // the save's file.
  lock_ = SaveLock::Acquire(dataDir_, 0, error);
  if (lock_ == nullptr) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    Trace::Close();
    // Makes ExitStatus answer 1; a trace failure returns earlier and leaves the flag false, which
    // gives 2.
    saveInUse_ = true;
    return false;
  }
  Store::Install(KeyValueStore::OpenFile(dataDir_));
  Analytics::UseDataDir(dataDir_);
  begun_ = true;
  return true;
}

Engine& GameSession::OpenEngine(const EngineConfig& config) {
  engine_ = std::make_unique<Engine>(config);
  InstallSystems(*engine_, options_.systems);
  return *engine_;
}

// Keeps answering true for as long as there are refusals, while saidRefused_ limits the message to
// one, so a shell can call this after every frame.
bool GameSession::Refused() {
  if (engine_ == nullptr) return false;
  const LoadErrors& refusals = engine_->assets().refusals();
  if (refusals.empty()) return false;
  if (!saidRefused_) {
    std::fprintf(stderr,
                 "swellsprint: stopped: the content above cannot be played (%zu problem(s); "
                 "swellsprint validate lists every one)\n",
                 refusals.size());
    saidRefused_ = true;
  }
  return true;
}

// The order matters: the engine goes while the store is still installed, the store is settled and
// removed while the lock is still held, and the trace is closed last, before its write result is
// read. A second call, such as the destructor's after an explicit End, finds begun_ false and
// returns true.
bool GameSession::End() {
  engine_.reset();
  if (!begun_) return true;
  begun_ = false;
  SettleSave();  // before the store goes
  Store::Install(nullptr);
  lock_.reset();
  Trace::Close();
  return !Trace::WriteFailed() && !Analytics::WriteFailed();
}

// An explicit scene wins over the demo flag, and the project's list comes last. Only that last
// case touches the engine, which must be open by then; an empty list gives an empty name.
std::string GameSession::FirstScene() const {
  if (!options_.scene.empty()) return options_.scene;
  if (options_.demo) return "Game";
  const auto& scenes = engine_->assets().project().scenes;
  return scenes.empty() ? "" : scenes.front();
}

// Feeds the run from an input script; false (with the reason printed) when the file is bad.
bool GameSession::LoadInputScript() {
  if (options_.inputScript.empty()) return true;
  std::string error;
  auto script = ScriptedInput::Load(options_.inputScript, &error);
  if (!script) {
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return false;
  }
  InstallInput(*engine_).SetScript(std::move(*script));
  return true;
}

// The shop scene over the first one, as the title's shop button opens it.
bool GameSession::OpenShopAtStart() {
  // Without the shop option the test short-circuits, so nothing is loaded and the answer is true.
  if (!options_.shop ||
      engine_->scenes().LoadSceneNow("Shop", LoadSceneMode::Additive) != nullptr) {
    return true;
  }
  std::fprintf(stderr, "swellsprint: the shop cannot open:\n");
  for (const auto& e : engine_->scenes().lastErrors())
    std::fprintf(stderr, "  %s\n", e.ToString().c_str());
  return false;
}

bool GameSession::Start() {
  FrameRateChanger::Setting();
  if (!LoadInputScript()) return false;
  const std::string scene = FirstScene();
  if (engine_->scenes().LoadSceneNow(scene) != nullptr) {
    std::string error;
    // The level option is applied once the first scene has loaded, and the shop is added only if
    // that succeeds, so its result becomes Start's own.
    if (ApplyLevelOption(options_.level, error)) return OpenShopAtStart();
    std::fprintf(stderr, "swellsprint: %s\n", error.c_str());
    return false;
  }
  std::fprintf(stderr, "swellsprint: the scene '%s' cannot start:\n", scene.c_str());
  for (const auto& e : engine_->scenes().lastErrors()) {
    std::fprintf(stderr, "  %s\n", e.ToString().c_str());
  }
  return false;
}

}  // namespace swell
