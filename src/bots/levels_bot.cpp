#include "bots/levels_bot.h"

#include <algorithm>

#include "bots/race_record.h"
#include "economy/money/money_manager.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_service.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "race/goal/race_result_label.h"

namespace swell {

namespace {

// Frames to wait for the press to change the scene before pressing again.
constexpr int kPressRetryFrames = 120;

}  // namespace

void LevelsBot::Drive(InputSystem& input) {
  ++framesInStage_;
  // The race's manager lives as long as its scene; the scenes are searched
  // only between races.
  GameStateManager* state =
      currentRace_ ? currentRace_.Get() : FindObjectOfType<GameStateManager>();
  // Once the race's scene has gone (the ad break, the next race), the level is
  // over: report it (when it had its result) and wait for the next race.
  if (stage_ != Stage::WaitRace && (!currentRace_ || state != currentRace_.Get())) {
    if (stage_ != Stage::Racing) Report();
    stage_ = Stage::WaitRace;
  }
  switch (stage_) {
    case Stage::WaitRace:
      if (!Finished() && state != nullptr && state != currentRace_.Get()) BeginRace(*state);
      break;
    case Stage::Racing:
      race_->Drive(input);
      if (!sawEnd_ && state->Resulted()) {
        sawEnd_ = true;
        // The layout's index; 0 also for a scene without a loader, which holds one course.
        level_.layout = std::max(BuiltLayoutNumber() - 1, 0);
        level_.rank = RankOfMyPlayer(state->CompleteFlag());
        level_.result = state->CompleteFlag() ? "completed" : "failed";
        level_.coins = int64_t{MoneyManager::Money()} - moneyAtStart_;
      }
      if (race_->Finished()) {
        stage_ = Stage::PressButton;
        framesInStage_ = 0;
      }
      break;
    case Stage::PressButton:
      if (!FindResultButton(button_)) break;
      input.TouchDown(button_);
      stage_ = Stage::ReleaseButton;
      framesInStage_ = 0;
      break;
    case Stage::ReleaseButton:
      input.TouchUp(button_);
      stage_ = Stage::WaitLeave;
      framesInStage_ = 0;
      break;
    case Stage::WaitLeave:
      if (framesInStage_ > kPressRetryFrames) {
        stage_ = Stage::PressButton;  // the tap went astray: press again, as a person would
      }
      break;
  }
}

void LevelsBot::BeginRace(GameStateManager& state) {
  currentRace_ = &state;
  race_ = std::make_unique<AutoplayBot>();
  level_ = LevelReport{};
  level_.number = played_ + 1;
  sawEnd_ = false;
  moneyAtStart_ = MoneyManager::Money();
  stage_ = Stage::Racing;
  framesInStage_ = 0;
}

void LevelsBot::Report() {
  level_.money = MoneyManager::Money();
  ++played_;
  if (level_.result == "completed") ++completed_;
  coins_ += level_.coins;
  std::fprintf(out_, "level %d: layout %d, %s, rank %d, coins %lld, money %d\n", level_.number,
               level_.layout, level_.result.c_str(), level_.rank,
               static_cast<long long>(level_.coins), level_.money);
  std::fflush(out_);
}

void LevelsBot::PrintSummary() const {
  std::fprintf(out_, "summary: %d levels, %d completed, %d failed, coins %lld, money %d\n", played_,
               completed_, played_ - completed_, static_cast<long long>(coins_),
               MoneyManager::Money());
  std::fflush(out_);
}

// The result panel's button is the one a person would press: "Next" after a
// win, "Retry" after a loss, whichever is showing and can be pressed.
bool LevelsBot::FindResultButton(Vec2& centre) const {
  for (const Button* button : FindObjectsOfType<Button>()) {
    const GameObject& object = button->gameObject();
    if (object.name() != "Next" && object.name() != "Retry") continue;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !button->IsInteractable()) continue;
    centre = rect->worldRect().center();
    return true;
  }
  return false;
}

std::unique_ptr<LevelsBot> InstallLevelsBot(Engine& engine, int levels) {
  if (levels <= 0) return nullptr;
  auto bot = std::make_unique<LevelsBot>(levels, stdout);
  InstallInput(engine).SetBot([raw = bot.get()](InputSystem& input) { raw->Drive(input); });
  return bot;
}

int FinishLevels(const LevelsBot& bot) {
  bot.PrintSummary();
  if (bot.Finished()) return 0;
  std::fprintf(stderr, "swellsprint: the run ended after %d of the levels asked for\n",
               bot.Played());
  return 1;
}

}  // namespace swell
