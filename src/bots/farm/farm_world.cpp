/*
 * Runs races in the current process, one engine at a time. Playing a race opens a seeded engine,
 * attaches the bot, loads the scene and steps frames until there is a result or the time limit is
 * reached, then closes the engine again. The save store and the money state belong to the whole
 * process, not to an engine, so they are reset each time one is opened.
 */
#include "bots/farm/farm_world.h"

#include <unistd.h>

#include <cstdio>

#include "economy/money/money_manager.h"
#include "flow/level/level_loader.h"
#include "foundation/presentation/debug_keys.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "game/level_option.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/device/analytics.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"

namespace swell {

namespace {
// The race scene, and the screen a headless run lays its touches on.
constexpr const char* kRaceScene = "Game";
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// A fixed step of game time per frame, independent of how fast the machine runs the frames.
constexpr float kStep = 1.0f / 60.0f;
}  // namespace

FarmWorld::FarmWorld(const std::string& assetsDir) : assetsDir_(assetsDir) {
  RegisterGameTypes();
  // A farm reports nothing to the publisher's analytics.
  Analytics::InstallBackend(nullptr);
}

FarmWorld::~FarmWorld() {
  CloseEngine();
}

void FarmWorld::CloseEngine() {
  if (!engine_) return;
  // The bot callback refers to a local of Play, so it is detached before the engine is torn down.
  InstallInput(*engine_).SetBot(nullptr);
  engine_.reset();
}

// A fresh engine, set up as a headless run of the command line sets up its
// own: the same systems, screen and input, the clock and the random source
// started from the seed.
void FarmWorld::OpenEngine(uint64_t seed) {
  CloseEngine();
  Store::Install(KeyValueStore::InMemory());
  MoneyManager::ResetProcessState();
  engine_ = std::make_unique<Engine>(EngineConfig{assetsDir_, seed, kStep, /*drawsFrames=*/false});
  SystemOptions systems;
  systems.headless = true;
  InstallSystems(*engine_, systems);
  engine_->SetScreenSize({kScreenWidth, kScreenHeight});
  InstallInput(*engine_);
}

// Needs an open engine. `levelIndex` counts from 0, one less than the layout number; LayoutCount
// passes -1 because it picks no layout.
bool FarmWorld::LoadRace(int levelIndex, std::string& error) {
  FrameRateChanger::Setting();
  if (engine_->scenes().LoadSceneNow(kRaceScene) == nullptr) {
    error = std::string("the scene '") + kRaceScene + "' cannot start:";
    for (const auto& e : engine_->scenes().lastErrors()) error += "\n  " + e.ToString();
    return false;
  }
  return ApplyLevelOption(levelIndex, error);
}

int FarmWorld::LayoutCount() {
  OpenEngine(1);
  // The reason for a failure is dropped here: callers see only a count of 0.
  std::string error;
  const LevelLoader* loader = LoadRace(-1, error) ? FindObjectOfType<LevelLoader>() : nullptr;
  const int count = loader != nullptr ? loader->MaxLevelNumber() : 0;
  CloseEngine();
  return count;
}

bool FarmWorld::Play(const PlannedRace& planned, RaceRecord& record, std::string& error) {
  OpenEngine(planned.seed);
  BotRace race(planned.profile, planned.layout, planned.seed);
  // The callback holds `race` by reference, so every way out of this function must close the
  // engine while `race` still exists.
  InstallInput(*engine_).SetBot([&race](InputSystem& input) { race.Drive(input); });
  if (!LoadRace(planned.layout - 1, error)) {
    CloseEngine();
    return false;
  }
  lastRaceFrames_ = 0;
  while (!race.Resulted() && !race.TimedOut()) {
    engine_->Frame();
    ++lastRaceFrames_;
  }
  if (!race.Resulted()) race.Stop();
  record = race.Record();
  // BotRace is not told the run number, so it is filled in here.
  record.run = planned.run;
  CloseEngine();
  return true;
}

long ResidentKiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  // The second field of statm is the resident size in pages: with pages of 4096 bytes, 2500 pages
  // make 10000 KiB.
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace swell
