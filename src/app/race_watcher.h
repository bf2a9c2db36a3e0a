#pragma once
// Watches a level's phases from outside the game, as a replay or a bot needs:
// when the race started and ended, its result, and when the run may stop
// (one second after the result, so the result screen has come up).
#include "app/autoplay.h"

namespace swell {

class RaceWatcher {
 public:
  // Call once per frame, after the frame.
  void Watch();
  bool Finished() const;
  RaceSummary Summary() const;

 private:
  double startTime_ = -1;
  double endTime_ = -1;
  double resultTime_ = -1;
  std::string result_ = "none";
};

}  // namespace swell
