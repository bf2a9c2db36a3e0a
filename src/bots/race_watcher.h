#pragma once
// Watches a level's phases from outside the game, as a replay or a bot needs:
// when the race started and ended, its result, and when the run may stop
// (one second after the result, so the result screen has come up).
#include <string>

namespace swell {

struct RaceSummary {
  std::string result;  // "completed", "failed" or "none"
  double raceSeconds = 0;
  float score = 0;
};

class RaceWatcher {
 public:
  // Call once per frame.
  void Watch();
  bool Started() const { return startTime_ >= 0; }
  bool Ended() const { return endTime_ >= 0; }
  // Unscaled time when the race started (-1 before).
  double StartTime() const { return startTime_; }
  bool Finished() const;
  // Seconds from the start to the end (0 until both are seen).
  double RaceSeconds() const;
  RaceSummary Summary() const;

 private:
  double startTime_ = -1;
  double endTime_ = -1;
  double resultTime_ = -1;
  std::string result_ = "none";
};

}  // namespace swell
