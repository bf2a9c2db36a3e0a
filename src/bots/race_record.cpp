/*
 * Plays one race through the bot and fills its record by watching the runner frame by frame. Drive
 * steps the bot, then Observe updates the running counts and the drop tracking, freezes them
 * through CaptureEnd once the watcher has seen the end, and takes the result when the game state
 * has one. Stop closes a race that got no result. The text helpers turn the finished record into
 * result line fields.
 */
#include "bots/race_record.h"

#include "bots/number_text.h"
#include "flow/level/level_loader.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "race/goal/race_result_label.h"
#include "race/runner/my_player.h"

namespace swell {

namespace {
// A runner that drops faster than this per frame is in the air: slopes
// lower it far less (6.8 degrees at 7.5 units/s is 0.015 per frame), a
// fall lowers it 0.1 per frame.
constexpr float kDropPerFrame = 0.05f;
// A drop of at least this much ends a race as a fall rather than as water.
constexpr float kFallDepth = 1;
}  // namespace

// The loader counts layouts from 0 and the record from 1, so index 2 gives 3; a negative index
// gives 0, as does a missing loader.
int BuiltLayoutNumber() {
  const LevelLoader* loader = FindObjectOfType<LevelLoader>();
  return loader != nullptr && loader->BuiltLayout() >= 0 ? loader->BuiltLayout() + 1 : 0;
}

std::string TwoDecimals(double value) {
  return NumberText("%.2f", value);
}

std::string KnockZList(const RaceRecord& r) {
  std::string knocks;
  for (float z : r.knockZ) knocks += (knocks.empty() ? "" : ";") + TwoDecimals(z);
  return knocks;
}

// A dash stands for a missing fall or an empty knock list, so no field on the line is left blank.
std::string ResultLineFields(const RaceRecord& r) {
  const std::string knocks = KnockZList(r);
  return ", layout " + std::to_string(r.layout) + ", profile " + r.profile + ", seed " +
         std::to_string(r.seed) + ", place " + std::to_string(r.place) + ", coins " +
         std::to_string(r.coins) + ", knockdowns " + std::to_string(r.knockdowns) + ", powerups " +
         std::to_string(r.powerups) + ", end_z " + TwoDecimals(r.endZ) + ", ending " + r.ending +
         ", fall_z " + (r.hasFallZ ? TwoDecimals(r.fallZ) : "-") + ", knock_z " +
         (knocks.empty() ? "-" : knocks);
}

// The profile is moved into the record in the body, after the bot's initializer has read it.
BotRace::BotRace(std::string profile, int layout, uint64_t seed)
    : bot_(MakePlayerModel(profile, seed)) {
  record_.layout = layout;
  record_.profile = std::move(profile);
  record_.seed = seed;
}

BotRace::~BotRace() = default;

void BotRace::Drive(InputSystem& input) {
  bot_.Drive(input);
  Observe();
}

// Before the start the limit counts from zero on the unscaled clock, afterwards from the start: a
// race begun at 4 s times out at 184 s. The small tolerance absorbs rounding in the summed time.
bool BotRace::TimedOut() const {
  if (resulted_) return false;
  const RaceWatcher& w = bot_.Watcher();
  const double since = w.Started() ? w.StartTime() : 0;
  return Time::unscaledTime() - since >= kRaceTimeLimit - 1e-9;
}

void BotRace::Observe() {
  if (!runner_) runner_ = FindObjectOfType<MyPlayer>();
  const MyPlayer* runner = runner_.Get();
  const RaceWatcher& w = bot_.Watcher();
  if (runner != nullptr && !endCaptured_) {
    const Vec3 at = runner->transform().position();
    if (seen_) {
      if (runner->KnockDowns() > record_.knockdowns) {
        // The count has risen since the last frame, so the z noted is the one from before the
        // knock-down. Two knock-downs within one frame would leave one entry here but raise the
        // count by two.
        record_.knockZ.push_back(lastZ_);
        record_.knockdowns = runner->KnockDowns();
      }
      // A drop starts at the last position before the first fast frame, and one slower frame ends
      // it. With y going 0, -0.1, -0.2 the start stays at 0, so the depth adds up over the whole
      // fall.
      if (at.y < lastY_ - kDropPerFrame) {
        if (!dropping_) {
          dropping_ = true;
          dropStartY_ = lastY_;
          dropStartZ_ = lastZ_;
        }
      } else {
        dropping_ = false;
      }
    }
    seen_ = true;
    lastY_ = at.y;
    lastZ_ = at.z;
    record_.coins = runner->CoinsTaken();
    record_.powerups = runner->ItemsTaken();
  }
  // Comes after the position update, so the capture judges the drop with this frame's height
  // included.
  if (w.Ended() && !endCaptured_) CaptureEnd();
  const GameStateManager* state = GameStateManager::Instance();
  if (!resulted_ && state != nullptr && state->Resulted()) {
    resulted_ = true;
    record_.result = state->CompleteFlag() ? "completed" : "failed";
    record_.place = RankOfMyPlayer(state->CompleteFlag());
  }
}

// The runner's state when its race ended (or was stopped).
void BotRace::CaptureEnd() {
  // Set before the runner check: without a runner the end still counts as captured, and the record
  // keeps its default ending and z.
  endCaptured_ = true;
  const RaceWatcher& w = bot_.Watcher();
  if (w.Started()) {
    record_.raceTime = w.Ended() ? w.RaceSeconds() : Time::unscaledTime() - w.StartTime();
  }
  const MyPlayer* runner = runner_.Get();
  if (runner == nullptr) return;
  const Vec3 at = runner->transform().position();
  record_.endZ = at.z;
  // Tested before sinking, so a runner still dropping 1 unit or more below its start counts as a
  // fall even if it has sunk too.
  const bool fell = dropping_ && dropStartY_ - at.y >= kFallDepth;
  if (fell) {
    record_.ending = "fall";
    record_.hasFallZ = true;
    record_.fallZ = dropStartZ_;
  } else if (runner->Sunk()) {
    record_.ending = "water";
    record_.hasFallZ = true;
    record_.fallZ = at.z;
  } else if (w.Ended()) {
    record_.ending = "goal";
  }
}

// Does nothing once a result is in. An end that was already captured is kept, and just the result
// and place are written.
void BotRace::Stop() {
  if (resulted_) return;
  if (!endCaptured_) CaptureEnd();
  record_.result = "none";
  record_.place = RankOfMyPlayer(false);
}

}  // namespace swell
