/*
 * Drives a CashManager in a small scene frame by frame, checking when money reaches the ledger,
 * how many icons fly, and where and when they start and end. A test makes one call on the manager
 * or several, then steps with Watch, which turns the active flags of the anchor's children into a
 * list of lives. Money is read apart from the icons, from MoneyManager's static ledger, the store
 * and the trace. Expected frames come from At; the usual pattern is to stop one frame short, see
 * no change, then take one more frame.
 */
#include "economy/cash/cash_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "economy/ledger_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

namespace swell {
namespace {

// A camera, a canvas with the money display's anchor near its top-right
// corner, an inactive icon template and the manager.
constexpr const char* kCashScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Anchor", "id": "anchor", "components": [{"type": "RectTransform", "fields": {
      "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-60, -40], "sizeDelta": [40, 40]}}]},
    {"name": "IconTemplate", "id": "icon", "active": false, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [30, 30]}}, {"type": "Image"},
      {"type": "SimplePoolableBehaviour"}]}]},
  {"name": "Cash", "components": [{"type": "CashManager", "fields": {
    "originalCash": {"ref": "icon"}, "moneyViewAnchor": {"ref": "anchor"}}}]}]})";

// One icon's life as seen after each frame.
struct Sighting {
  int spawned = -1;   // the frame after which it was first seen active
  Vec2 from{0, 0};    // where it was then (its flight starts in the next frame)
  // Stays -1 while the icon flies; Watch takes a negative value here to mean that the life is
  // still open.
  int released = -1;  // the first frame after which it was inactive again
  Vec2 at{0, 0};      // where it was then
};

class CashManagerTest : public testing::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    Ledger(10);
    scene_ = &LoadScene(kCashScene, "Cash");
    manager_ = Find(*scene_, "Cash")->GetComponent<CashManager>();
    anchor_ = &Find(*scene_, "Anchor")->transform();
    engine().Frame();  // the manager's Start
    // Frame numbers count from here, so a call made before the first Watch falls due in frame
    // At(delay).
    frame_ = 0;
    // Drops what loading and setup traced, so that Events returns only lines caused by the test
    // itself.
    Trace::TakeLines();
  }

  // Steps `n` frames, following every icon under the anchor; a pooled icon
  // that comes back shows as a new life.
  void Watch(int n) {
    for (int i = 0; i < n; ++i) {
      // Icons are sampled once per frame, after it has run: a life gets the number of the frame it
      // began in, and a release and reuse within one frame would read as one unbroken life.
      engine().Frame();
      ++frame_;
      for (int c = 0; c < anchor_->childCount(); ++c) {
        GameObject* icon = &anchor_->GetChild(c)->gameObject();
        const Vec3 p = icon->transform().position();
        auto current = current_.find(icon);
        const bool flying = current != current_.end() && lives_[current->second].released < 0;
        if (icon->activeSelf() && !flying) {
          // The index is taken before push_back, so it names the entry added next. It stays good
          // when the vector grows, where a pointer to the entry would not.
          current_[icon] = static_cast<int>(lives_.size());
          lives_.push_back({frame_, {p.x, p.y}, -1, {0, 0}});
        } else if (!icon->activeSelf() && flying) {
          lives_[current->second].released = frame_;
          lives_[current->second].at = {p.x, p.y};
        }
      }
    }
  }
  int Spawned() const { return static_cast<int>(lives_.size()); }
  Vec2 AnchorPoint() const { return {anchor_->position().x, anchor_->position().y}; }

  Scene* scene_ = nullptr;
  CashManager* manager_ = nullptr;
  Transform* anchor_ = nullptr;
  int frame_ = 0;
  std::map<GameObject*, int> current_;  // the life each icon is in
  std::vector<Sighting> lives_;
};

// Frames of 1/64 s: a call due after s seconds runs in frame ceil(s * 64).
constexpr int At(float seconds) {
  // 1.2 s is 76.8 frames, cut to 76 and raised to 77; 0.5 s is exactly 32 and stays. Watch(At(s) -
  // 1) therefore stops on the last frame before the call is due.
  const float frames = seconds * 64;
  const int whole = static_cast<int>(frames);
  return whole < frames ? whole + 1 : whole;
}

TEST_F(CashManagerTest, GetCashOfAValueCreditsAtOnceWithoutAnIcon) {
  manager_->GetCash(7);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 7);
  const auto credits = Events("money.credit");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_NE(credits[0].find(R"("value":7,"temporary":7)"), std::string::npos) << credits[0];
  Watch(40);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(manager_->pool().GetPoolCount(), 0);
}

// The credit counts real time: a frozen game still gets its money on time,
// though its icon does not move.
TEST_F(CashManagerTest, OneIconCreditsAfterItsFlightInRealTime) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    // The second round starts with the credit of the first removed and its icon waiting in the
    // pool.
    MoneyManager::SetTemporaryMoney(0);
    Time::SetTimeScale(scale);
    const Vec2 from{100, 200};
    manager_->GetCash2D(1, from);
    Watch(At(0.5f) - 1);
    EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
    auto* icon = &anchor_->GetChild(anchor_->childCount() - 1)->gameObject();
    EXPECT_TRUE(icon->activeSelf());
    Watch(1);
    EXPECT_EQ(MoneyManager::TemporaryMoney(), 1);
    EXPECT_FALSE(icon->activeSelf());
    // Still 1 in the second round: the first round's icon is reused, not joined by another.
    EXPECT_EQ(manager_->pool().GetPoolCount(), 1);
    const Vec3 p = icon->transform().position();
    // At scale 0 the icon is released where it started, since its movement follows scaled time
    // while the credit and the release do not.
    const Vec2 expected = scale > 0 ? AnchorPoint() : from;
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
  }
  Time::SetTimeScale(1);
}

TEST_F(CashManagerTest, BurstSpawnsAroundThePointAndCreditsTheWholeValueAtItsDelay) {
  const Vec2 p{200, 300};
  manager_->GetCashes2D(10, 3, p, {40, 20}, 1.0f, 0.2f, true);
  Watch(At(1.0f) - 1);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  Watch(1);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 20) << "credited and committed at 1.0 s";
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(Stored(), 20);
  // Runs on from frame 64 to frame 77 + 32 = 109, by which even an icon that started at the latest
  // moment has landed.
  Watch(At(1.2f) + At(0.5f) - frame_);
  ASSERT_EQ(Spawned(), 4) << "one icon each for 10, 7, 4 and 1";
  for (const Sighting& s : lives_) {
    EXPECT_GE(s.spawned, At(0.8f));
    EXPECT_LE(s.spawned, At(1.2f));
    EXPECT_LE(std::abs(s.from.x - p.x), 40.0f);
    EXPECT_LE(std::abs(s.from.y - p.y), 20.0f);
    EXPECT_EQ(s.released, s.spawned + At(0.5f));
  }
  EXPECT_EQ(MoneyManager::Money(), 20) << "the icons carry no money";
}

TEST_F(CashManagerTest, BurstOfNothingSpawnsNoIconAndAddsZeroAfterItsDelay) {
  // A zero value still takes the delayed path: its credit event appears in frame 32 and not
  // before, only without icons.
  manager_->GetCashes2D(0, 1, {0, 0}, {40, 20}, 0.5f, 0.1f, false);
  Watch(At(0.5f) - 1);
  EXPECT_TRUE(Events("money.credit").empty());
  Watch(1);
  const auto credits = Events("money.credit");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_NE(credits[0].find(R"("value":0)"), std::string::npos);
  Watch(60);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(Stored(), 10);
}

TEST_F(CashManagerTest, LostBurstPaysAtOnceAndSendsItsIconsLastScheduledFirst) {
  const Vec2 p{100, 100};
  manager_->LostCashes2D(10, 3, p, 1.0f, false);
  // The payment is complete before any frame runs; only the icons wait.
  EXPECT_EQ(MoneyManager::Money(), 0);
  EXPECT_EQ(Stored(), 0) << "the temporary part could not pay: merged and stored";
  const auto pays = Events("money.pay");
  ASSERT_EQ(pays.size(), 1u);
  EXPECT_NE(pays[0].find(R"("value":10)"), std::string::npos);
  Watch(At(1.0f) + At(1.0f) + 1);
  ASSERT_EQ(Spawned(), 4);
  // The starts are 1, 4, 7 and 10 tenths of the duration, in frames 7, 26, 45 and 64. Those tenths
  // match the values left when 10 is counted down by 3, so the icon for the full 10 leaves last.
  const int expected[] = {At(0.1f), At(0.4f), At(0.7f), At(1.0f)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lives_[i].spawned, expected[i]);
    EXPECT_NEAR(lives_[i].from.x, AnchorPoint().x, 1e-3f) << "lost icons leave the display";
    EXPECT_EQ(lives_[i].released, lives_[i].spawned + At(1.0f));
    EXPECT_NEAR(lives_[i].at.x, p.x, 1e-3f);
    EXPECT_NEAR(lives_[i].at.y, p.y, 1e-3f);
  }
}

TEST_F(CashManagerTest, LostSingleCashCommitsAndLeavesAfterItsDuration) {
  MoneyManager::SetTemporaryMoney(5);
  manager_->LostCashes2D(1, 1, {0, 0}, 0.5f, true);
  // Saved 10 and temporary 5 make 15; less 1 that is 14, all of it in the saved part because the
  // call commits.
  EXPECT_EQ(MoneyManager::BeforeMoney(), 14);
  EXPECT_EQ(Stored(), 14);
  Watch(At(0.5f) - 1);
  EXPECT_EQ(Spawned(), 0);
  Watch(1);
  EXPECT_EQ(Spawned(), 1);
}

// ceil(value / split) icons; a split below 1 counts as 1; one burst shows
// at most 100 icons however large its value, and still counts all of it.
TEST_F(CashManagerTest, IconsPerBurst) {
  // 250 gives 84 and not 100, which fits a split raised to 3, the smallest that keeps the count
  // within 100: 250 / 3 rounds up to 84. In the last row, rounding up with value + split - 1 would
  // overflow int32_t.
  const struct {
    int32_t value, split;
    int icons;
  } cases[] = {
      {10, 3, 4},
      {1, 1, 1},
      {0, 1, 0},
      {-5, 1, 0},
      {10, 0, 10},
      {10, -3, 10},
      {100, 1, 100},
      {250, 1, 84},
      {std::numeric_limits<int32_t>::max(), 1, 100},
      {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.split));
    for (bool lost : {false, true}) {
      // Both are cleared together because current_ holds indices into lives_. An icon still active
      // now would count as spawned in this round, hence the wait at the end of each one.
      lives_.clear();
      current_.clear();
      MoneyManager::SetTemporaryMoney(0);
      if (lost) {
        manager_->LostCashes2D(c.value, c.split, {0, 0}, 0.5f, false);
      } else {
        manager_->GetCashes2D(c.value, c.split, {0, 0}, {0, 0}, 0.5f, 0, false);
      }
      Watch(At(0.5f) + 1);
      EXPECT_EQ(Spawned(), c.icons) << (lost ? "lost" : "gained");
      if (!lost) {
        // A value of -5 shows no icon but is still credited, leaving the temporary money at -5.
        EXPECT_EQ(MoneyManager::TemporaryMoney(), c.value);
      }
      Watch(At(0.5f) + 1);  // every icon back in the pool
    }
  }
}

TEST_F(CashManagerTest, SceneChangeDropsAPendingBurstCreditButNotAnIconInFlight) {
  MoneyManager::SetTemporaryMoney(3);
  manager_->GetCashes2D(10, 1, {0, 0}, {0, 0}, 1.0f, 0, true);
  // After these 16 frames the single icon's credit falls due in frame 48 and the burst's in frame
  // 64. The scene changes in frame 32, with both still pending.
  Watch(At(0.5f) - At(0.25f));
  manager_->GetCash2D(2, {0, 0});  // its credit is due at 0.5 s, after the change
  Watch(At(0.25f));
  engine().scenes().LoadSceneFromText("Next", R"({"objects": []})", LoadSceneMode::Single);
  // Frames and not Watch, since anchor_ pointed into the scene just replaced. 64 more frames pass
  // both due times.
  Frames(At(1.0f));
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 5) << "the burst's 10 is gone; the icon's 2 arrived";
  EXPECT_EQ(MoneyManager::BeforeMoney(), 10) << "the committed balance is untouched";
  EXPECT_EQ(Stored(), 10);
}

TEST_F(CashManagerTest, WorldPointsAreProjectedThroughTheMainCamera) {
  manager_->GetCash(1, Vec3{0, 0, 0});
  // No frame has run yet: the icon is already in place when GetCash returns.
  ASSERT_EQ(anchor_->childCount(), 1);
  const Vec3 from = anchor_->GetChild(0)->position();
  EXPECT_NEAR(from.x, 270, 1e-2f) << "the screen centre of 540 x 960";
  EXPECT_NEAR(from.y, 480, 1e-2f);
  Frames(At(0.5f));
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 1);
}

}  // namespace
}  // namespace swell
