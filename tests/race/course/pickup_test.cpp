// Coins and power-ups: any runner takes them; only the player's runner earns
// the money, hears them and feels them.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/money/money_manager.h"
#include "race/course/course_fixture.h"

namespace swell {
namespace {

// Items and coins lie in the runner's path, and each take is read back from the pickup events, the
// runner's scales, the haptics and the money. The money belongs to the process and not to the
// scene, so it is reset around every test, and again for each runner class where earnings are
// compared.
class Pickup : public testing::CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    MoneyManager::ResetProcessState();
  }
  void TearDown() override {
    MoneyManager::ResetProcessState();
    CourseTest::TearDown();
  }
};

struct TakeCase {
  const char* runnerClass;
  bool mine;
};

TEST_F(Pickup, AnyRunnerTakesAnItemAndACoinButOnlyThePlayersEarnsHearsAndFeels) {
  const TakeCase cases[] = {{"MyPlayer", true}, {"Player", false}};
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.runnerClass);
    Restart();
    MoneyManager::ResetProcessState();
    Player* runner = LoadCourse(c.runnerClass, testing::ItemAt("Boots", "Foot", "[0, 1, 3]") + "," +
                                                   testing::CoinAt("Coin", "[0, 1, 8]"));
    ASSERT_NE(runner, nullptr);
    // The earnings are checked as a difference from this value, so the starting amount does not
    // matter.
    const int money = MoneyManager::TemporaryMoney();
    StartRace();
    ClearEvents();
    haptics_.Clear();
    // The boots at z 3 come before the coin at z 8, which fixes the order of the two events: index
    // 0 is the item, index 1 the coin.
    RunUntil([&] { return Events("pickup").size() == 2; }, 2.0);

    const auto pickups = Events("pickup");
    ASSERT_EQ(pickups.size(), 2u);
    const std::string cpu = c.mine ? "\"cpu\":false" : "\"cpu\":true";
    EXPECT_TRUE(Has(pickups[0], "\"kind\":\"foot\"") && Has(pickups[0], cpu)) << pickups[0];
    EXPECT_TRUE(Has(pickups[1], "\"kind\":\"coin\"") && Has(pickups[1], cpu)) << pickups[1];
    EXPECT_TRUE(Has(pickups[1], "\"runner\":\"Runner\""));
    EXPECT_FLOAT_EQ(runner->FootScale(), 1.75f);
    EXPECT_TRUE(runner->CoinGetParticle->isPlaying());
    EXPECT_EQ(Events("audio.play").size(), c.mine ? 2u : 0u);
    const std::vector<std::string> felt =
        c.mine ? std::vector<std::string>{"pulse Selection", "pulse Selection"}
               : std::vector<std::string>{};
    EXPECT_EQ(haptics_.Calls(), felt);

    // Looked up at the moment of the take, while the coin still exists: it stays in the scene for
    // its flight, with its collider off so that it cannot be taken again.
    GameObject* coin = Find(*scene_, "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->GetComponent<SphereCollider>()->enabled()) << "taken once";
    engine().RunFor(0.25);
    EXPECT_GT(coin->transform().position().y, 1) << "the coin shoots up";
    EXPECT_LT(coin->transform().localScale().x, 1);
    // By now 0.75 seconds have passed since the coin was taken. The money is compared only here
    // because it is credited when the cash icon arrives, not at the touch.
    engine().RunFor(0.5);
    EXPECT_EQ(Find(*scene_, "Coin"), nullptr);
    EXPECT_EQ(Find(*scene_, "Boots"), nullptr);
    EXPECT_EQ(MoneyManager::TemporaryMoney(), money + (c.mine ? 1 : 0))
        << "the cash icon has arrived";
  }
}

TEST_F(Pickup, AHeadItemAfterAChestItemAddsToTheVisibleHeadSize) {
  Player* runner = LoadCourse("Player", testing::ItemAt("Chest", "Chest", "[0, 1, 3]") + "," +
                                            testing::ItemAt("Head", "Head", "[0, 1, 8]"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  RunUntil([&] { return Events("pickup").size() == 2; }, 2.0);
  ASSERT_EQ(Events("pickup").size(), 2u);
  EXPECT_FLOAT_EQ(runner->ChestScale(), 1.75f);
  // The head is scaled along with the chest, so its visible size is the product: 1.0 * 1.75 =
  // 1.75. A head whose own scale had grown to 1.75 would show as 1.75 * 1.75, about 3.06.
  EXPECT_FLOAT_EQ(runner->HeadScale() * runner->ChestScale(), 1.75f);
  EXPECT_FLOAT_EQ(runner->HeadScale(), 1.0f);
  EXPECT_EQ(runner->HeadStock(), 1);
}

TEST_F(Pickup, ItemsAndCoinsSpinOnceASecondAndTouchesOfOtherVolumesDoNothing) {
  const std::string crate = R"({"name": "Crate", "position": [0, 1, 2.5], "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider"}]})";
  // The race is never started here, so the runner stays clear of the coin and the crate is the
  // volume beside it.
  Player* runner = LoadCourse("Player", testing::CoinAt("Coin", "[0, 1, 2]") + "," + crate);
  ASSERT_NE(runner, nullptr);
  Transform& coin = Find(*scene_, "Coin")->transform();
  const float y0 = coin.eulerAngles().y;
  engine().RunFor(0.25);
  // A quarter of a turn in a quarter of a second. Adding 360 before the remainder keeps the angle
  // positive across the wrap: from 350 to 80 gives -270 + 360 = 90.
  EXPECT_NEAR(std::fmod(coin.eulerAngles().y - y0 + 360, 360.0f), 90, 3);
  EXPECT_TRUE(coin.gameObject().GetComponent<SphereCollider>()->enabled());
  EXPECT_TRUE(Events("pickup").empty());
}

}  // namespace
}  // namespace swell
