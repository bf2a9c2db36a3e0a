#pragma once
// A farm worker's game: one process that plays race after race. Each race
// gets an engine of its own, set up as `--headless --level L --bot PROFILE
// --seed S --until-result` sets up its one (the clock and the random source
// from the seed, a fresh in-memory save and money ledger, the race scene
// loaded for the layout), so a farm's row and that command's result line
// tell the same race. An engine kept from race to race would not: the
// game's random source is also drawn on as assets load (every particle
// system seeds itself from it), and a warm asset cache skips those draws.
#include <cstdint>
#include <memory>
#include <string>

#include "bots/race_record.h"

namespace swell {

class Engine;

struct PlannedRace {
  int layout = 1;  // 1 = the level list's first
  std::string profile;
  int run = 0;
  uint64_t seed = 0;
};

class FarmWorld {
 public:
  explicit FarmWorld(const std::string& assetsDir);
  ~FarmWorld();
  FarmWorld(const FarmWorld&) = delete;
  FarmWorld& operator=(const FarmWorld&) = delete;

  // Plays one race to its result (or to the time limit: result none); false
  // with the reason in `error` when the race scene cannot start.
  bool Play(const PlannedRace& planned, RaceRecord& record, std::string& error);
  // Engine frames the last race took.
  int64_t LastRaceFrames() const { return lastRaceFrames_; }
  // The number of layouts in the level list (0 when the race scene cannot load).
  int LayoutCount();

 private:
  void OpenEngine(uint64_t seed);
  void CloseEngine();
  bool LoadRace(int levelIndex, std::string& error);

  std::string assetsDir_;
  std::unique_ptr<Engine> engine_;
  int64_t lastRaceFrames_ = 0;
};

// The worker's resident memory in KiB (0 where it cannot be read).
long ResidentKiB();

}  // namespace swell
