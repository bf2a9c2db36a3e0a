// The money of the real "Game" scene: the label in the corner (the saved money,
// with the level's coins beside it), the win panel's replay and level bonus,
// which only ever count the label up, and the fail panel dropping the level's
// coins and saying so.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "economy/display/money_viewer.h"
#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/store/current_store.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_label.h"
#include "race/goal/race_result_label.h"
#include "race/race_fixture.h"
#include "race/runner/my_player.h"
#include "support/test_support.h"

namespace swell {
namespace {

class GameMoney : public testing::RaceTest {
 protected:
  // "Game" with a saved balance of `saved` and `coins` of the level not yet committed.
  void Load(int32_t saved, int32_t coins) {
    MoneyManager::ResetProcessState();
    Store::Current().SetInt(MoneyManager::MONEY_KEY, saved);
    MoneyManager::Init();
    MoneyManager::SetTemporaryMoney(coins);
    scene_ = engine().scenes().LoadSceneNow("Game");
    ASSERT_NE(scene_, nullptr);
    engine().Frame();
    state_ = GameStateManager::Instance();
    ASSERT_NE(state_, nullptr);
  }
  void TearDown() override {
    MoneyManager::ResetProcessState();
    RaceTest::TearDown();
  }
  std::string Label() {
    RichMoneyViewer* viewer = FindObjectOfType<RichMoneyViewer>();
    return viewer != nullptr && viewer->text ? viewer->text->text() : "<no label>";
  }
  GameObject* Named(const std::string& name) { return Find(*scene_, name); }
  std::string RaceCoins() { return Named("RaceCoins")->GetComponent<RichText>()->text(); }
  // The rich text on the result panel's child `id` of the scene file.
  std::string Text(const std::string& id) {
    const std::string name = id == "winCoins" || id == "loseCoins" ? "Coins" : "Rank";
    const std::string panel = id == "loseRank" || id == "loseCoins" ? "Failed" : "Completed";
    for (Transform* child : Named(panel)->transform().children()) {
      if (child->gameObject().name() == name)
        return child->gameObject().GetComponent<RichText>()->text();
    }
    return "<none>";
  }
  static int32_t Stored() { return Store::Current().GetInt(MoneyManager::MONEY_KEY, -999); }
};

TEST_F(GameMoney, TheLabelShowsTheSavedBalanceWithTheLevelsCoinsBeside) {
  Load(10, 7);
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(RaceCoins(), "<b>+7</b>");
  MoneyManager::SetTemporaryMoney(0);
  engine().Frame();
  EXPECT_EQ(RaceCoins(), "");
}

TEST_F(GameMoney, TheNumberOnScreenNeverGoesDownDuringAWinsReplay) {
  Load(10, 7);
  int shown = std::stoi(Label());
  state_->CompletedEvent.Invoke();
  for (int frame = 0; frame < 3 * 60; ++frame) {
    engine().Frame();
    const int now = std::stoi(Label());
    ASSERT_GE(now, shown) << "frame " << frame;
    shown = now;
  }
  EXPECT_EQ(shown, 37);
}

TEST_F(GameMoney, AWinReplaysTheCoinsIntoTheLabelAndPaysTheLevelBonus) {
  Load(10, 7);
  state_->CompletedEvent.Invoke();
  engine().Frame();
  EXPECT_EQ(MoneyManager::Money(), 10) << "the coins are taken to be replayed";
  EXPECT_EQ(Stored(), 37) << "the coins and the bonus are saved before they fly";
  EXPECT_NE(Named("Completed")->GetComponent<RaceResultLabel>(), nullptr);
  EXPECT_EQ(Text("winRank"), "<b>1st</b>");
  EXPECT_EQ(Text("winCoins"), "+7 COINS") << "read before the replay took them";

  // A tap on NEXT half a second in is held back: leaving now would drop the coins.
  engine().RunFor(0.5);
  const Vec2 next = Named("Next")->GetComponent<RectTransform>()->worldRect().center();
  input().TouchDown(next);
  engine().Frame();
  input().TouchUp(next);
  engine().Frame();
  ASSERT_EQ(engine().scenes().GetActiveScene(), scene_);

  engine().RunFor(0.5);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 17) << "the coins have landed";
  EXPECT_EQ(Stored(), 37);
  engine().RunFor(1.5);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 37) << "and the level bonus of 20";
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(Stored(), 37);
  EXPECT_EQ(Label(), "37");
}

// A stop at any frame from the win to the last cash keeps all of the level's
// gains (next level, coins, bonus) or none: the file, read as a new run would
// read it, holds one of the two states and never a mix.
TEST_F(GameMoney, AStopAtAnyFrameOfAWinKeepsAllOfItsGainsOrNone) {
  testing::TempDir dir;
  ScopedStore file(KeyValueStore::OpenFile(dir.Path().string()));
  Load(10, 7);
  const int32_t level = Store::Current().GetInt("Level", -1);
  const auto onDisk = [&] {
    auto copy = KeyValueStore::OpenFile(dir.Path().string(), KeyValueStore::Access::ReadOnly);
    return std::pair(copy->GetInt("Level", -1), copy->GetInt(MoneyManager::MONEY_KEY, -1));
  };
  ASSERT_EQ(onDisk(), std::pair(level, 10));
  state_->CompletedEvent.Invoke();
  int frames = 0;
  for (; frames < 200 && (MoneyManager::BeforeMoney() != 37 || frames < 110); ++frames) {
    engine().Frame();
    SCOPED_TRACE("frame " + std::to_string(frames));
    EXPECT_EQ(onDisk(), std::pair(level + 1, 37));
  }
  EXPECT_EQ(MoneyManager::BeforeMoney(), 37) << "the last cash landed within " << frames;
  EXPECT_EQ(MoneyManager::AheadMoney(), 0);
}

TEST_F(GameMoney, ALossDropsTheLevelsCoinsAndKeepsTheSavedMoney) {
  Load(10, 7);
  state_->FailedEvent.Invoke();
  engine().RunFor(2.0);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 10);
  EXPECT_EQ(Stored(), 10);
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(Text("loseCoins"), "-7 COINS") << "the coins are shown going";
  EXPECT_EQ(RaceCoins(), "");
  EXPECT_NE(Text("loseRank"), "") << "a race lost to a rival shows the place";
}

TEST_F(GameMoney, ALossInTheWaterShowsNoPlace) {
  Load(10, 7);
  FindObjectOfType<MyPlayer>()->Submerge();
  state_->FailedEvent.Invoke();
  engine().Frame();
  EXPECT_EQ(Text("loseRank"), "");
  EXPECT_EQ(Text("loseCoins"), "-7 COINS");
}

}  // namespace
}  // namespace swell
