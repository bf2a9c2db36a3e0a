#pragma once
// One race as a balancing farm keeps it: who played which layout with which
// seed, how it ended, and where along the course (z) the player's runner was
// knocked down and where it fell or sank. BotRace plays it and fills it in;
// the same record makes a row of runs.csv and the result line of
// `--bot PROFILE --until-result`, so a row can be replayed from the command line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bots/autoplay.h"
#include "platform/core/object.h"

namespace swell {

class InputSystem;

// How the player's runner's race ended.
//   goal   it crossed its goal (first: completed; else failed)
//   water  it sank in water while on the course
//   fall   it dropped off the course (into the sea, or for ever)
//   none   it was still on the course when the race was stopped
struct RaceRecord {
  int layout = 0;  // 1 = the first layout of the level list (--level 0)
  std::string profile;
  int run = 0;  // which of a farm's races of this layout and profile (0 outside a farm)
  uint64_t seed = 0;
  std::string result = "none";  // completed, failed or none
  int place = 0;                // 1 = first
  double raceTime = 0;          // seconds from the start to the end (or to the stop)
  int coins = 0;
  int knockdowns = 0;
  int powerups = 0;
  float endZ = 0;
  std::string ending = "none";
  bool hasFallZ = false;  // fell or sank: fallZ is where it left the ground or sank
  float fallZ = 0;
  std::vector<float> knockZ;  // where each knock-down happened
};

// A race is stopped with result none once this much game time has passed
// since its start (or since its scene loaded, for a race that never starts).
inline constexpr double kRaceTimeLimit = 180;

// The layout the scene's level loader built, numbered from 1 (0 without a loader).
int BuiltLayoutNumber();

// A time or a z as the result line and runs.csv print it: two decimals.
std::string TwoDecimals(double value);
// The z of every knock-down in two decimals, separated by ';' (empty for none).
std::string KnockZList(const RaceRecord& record);

// The fields after "result: ..." on the result line, ", layout 3, profile casual, ...".
std::string ResultLineFields(const RaceRecord& record);

class BotRace {
 public:
  // `layout` and `seed` are only written into the record.
  BotRace(std::string profile, int layout, uint64_t seed);
  ~BotRace();

  // Pushes this frame's touches and watches the race (the input service's bot).
  void Drive(InputSystem& input);
  // The result is in (the record is complete).
  bool Resulted() const { return resulted_; }
  // A second after the result, as the result screen has come up.
  bool Finished() const { return bot_.Finished(); }
  // Past kRaceTimeLimit without a result.
  bool TimedOut() const;
  // Marks a race stopped without a result (result none).
  void Stop();
  const RaceRecord& Record() const { return record_; }
  RaceSummary Summary() const { return bot_.Summary(); }

 private:
  void Observe();
  void CaptureEnd();

  AutoplayBot bot_;
  RaceRecord record_;
  Ref<class MyPlayer> runner_;
  bool resulted_ = false;
  bool endCaptured_ = false;
  bool seen_ = false;
  float lastY_ = 0, lastZ_ = 0;
  bool dropping_ = false;
  float dropStartY_ = 0, dropStartZ_ = 0;
};

}  // namespace swell
