#pragma once
// The bot of `--levels N`: plays N levels one after another through the real
// scene flow, as a person would. On each race it taps "tap to play" and
// steers (the autoplay bot), then presses the result panel's button (Next
// after a win, Retry after a loss) with a tap on its place on the screen,
// waits through whatever scene comes (the ad break) until the next race
// starts, and goes on. Each level is reported when its scene has gone (so the
// money includes what the result panel paid), then a summary:
//
//   level 3: layout 2, completed, rank 1, coins 14, money 250
//   summary: 3 levels, 3 completed, 0 failed, coins 30, money 250
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bots/autoplay.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace swell {

class GameStateManager;
class InputSystem;

struct LevelReport {
  int number = 0;  // 1-based, in the order played in this run
  int layout = 0;  // index of the course layout played
  std::string result;
  int rank = 0;
  int64_t coins = 0;  // money gained from the race's start to its result (64 bits: balances
                      // near the 32-bit limits differ by more than an int holds)
  int money = 0;      // the balance when the level was left
};

class LevelsBot {
 public:
  LevelsBot(int levels, std::FILE* out) : levels_(levels), out_(out) {}

  // Pushes this frame's touches (called by the input service before each frame).
  void Drive(InputSystem& input);
  // True once every level has been played and reported.
  bool Finished() const { return played_ >= levels_; }
  int Played() const { return played_; }
  // Writes the summary line.
  void PrintSummary() const;

 private:
  enum class Stage { WaitRace, Racing, PressButton, ReleaseButton, WaitLeave };

  void BeginRace(GameStateManager& state);
  void Report();
  bool FindResultButton(Vec2& centre) const;

  int levels_;
  std::FILE* out_;
  Stage stage_ = Stage::WaitRace;
  std::unique_ptr<AutoplayBot> race_;
  Ref<GameStateManager> currentRace_;
  LevelReport level_;
  bool sawEnd_ = false;
  int moneyAtStart_ = 0;
  int framesInStage_ = 0;
  Vec2 button_;
  int played_ = 0;
  int completed_ = 0;
  int64_t coins_ = 0;
};

class Engine;

// Installs a LevelsBot on the engine's input for `levels` levels; nullptr for none.
std::unique_ptr<LevelsBot> InstallLevelsBot(Engine& engine, int levels);
// Prints the summary; 0 when every level ran, else 1 with the reason on stderr.
int FinishLevels(const LevelsBot& bot);

}  // namespace swell
