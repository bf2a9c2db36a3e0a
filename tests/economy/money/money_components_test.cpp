/*
 * Drives the money components through small scenes written as JSON and checks what they do to the
 * ledger, the store and the trace. Loading a scene runs the creation steps; the tests then toggle,
 * destroy or step the objects and read the balances back through MoneyManager. Commits are counted
 * from trace lines, and each count empties the trace, so a count covers just the time since the
 * one before. The ledger outlives a single scene, so tests that loop over cases reset it before
 * loading the next balance.
 */
#include "economy/money/money_components.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "economy/ledger_fixture.h"
#include "economy/money/money_manager.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/store/current_store.h"
#include "platform/ui/ui_types.h"

namespace swell {
namespace {

// An ordinary component that looks at the ledger in its creation step.
class BalanceProbe : public Behaviour {
 public:
  void Awake() override {
    // The key has to be checked before Money() is called, because a first use of the ledger loads
    // it. In the other order the probe could not tell the initializer's work from its own.
    storeWrittenBefore = Store::Current().HasKey(MoneyManager::MONEY_KEY);
    seen = MoneyManager::Money();
  }
  bool storeWrittenBefore = false;
  int32_t seen = -1;
};

class MoneyComponents : public testing::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The scene loader finds components by type name, so the probe must be registered before a
    // scene mentions it.
    TypeRegistry::Get().Add<BalanceProbe, Behaviour>("BalanceProbe");
  }

  // Commits (trace lines) since the last call.
  static int Commits() { return static_cast<int>(Events("money.commit").size()); }

  // Loads a scene with one object, M, that holds the given component, and returns that component.
  // Neither lookup is checked, so the JSON must name the type T. The counter gives each scene its
  // own name when a test loads several.
  template <class T>
  T& Single(const std::string& componentJson) {
    Scene& scene =
        LoadScene(R"({"objects": [{"name": "M", "components": [)" + componentJson + "]}]}",
                  "Money" + std::to_string(scenes_++));
    return *Find(scene, "M")->GetComponent<T>();
  }

  int scenes_ = 0;
};

TEST_F(MoneyComponents, InitializerLoadsTheLedgerBeforeOrdinaryCreationSteps) {
  // The probe comes first in the scene; only the initializer's priority puts it behind.
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Probe", "components": [{"type": "BalanceProbe"}]},
    {"name": "Init", "components": [{"type": "MoneyInitializer"}]}]})");
  const BalanceProbe& probe = *Find(scene, "Probe")->GetComponent<BalanceProbe>();
  EXPECT_TRUE(probe.storeWrittenBefore)
      << "a fresh store gets its balance of 10 from the initializer";
  EXPECT_EQ(probe.seen, 10);
}

TEST_F(MoneyComponents, SaverCommitsAtCreationWhenAsked) {
  // The row without fields shows that saving is the default: 50 + 7 becomes a saved 57 with
  // nothing temporary. With the flag off, both parts stay as they were.
  const struct {
    const char* fields;
    int32_t saved, temp, stored;
  } cases[] = {
      {R"({})", 57, 0, 57},
      {R"({"saveOnAwake": true})", 57, 0, 57},
      {R"({"saveOnAwake": false})", 50, 7, 50},
  };
  for (const auto& c : cases) {
    // Init loads only once, so without this reset the second case would keep the saved 57 of the
    // first and commit 64.
    MoneyManager::ResetProcessState();
    Ledger(50, 7);
    Single<MoneySaver>(std::string(R"({"type": "MoneySaver", "fields": )") + c.fields + "}");
    EXPECT_EQ(MoneyManager::BeforeMoney(), c.saved) << c.fields;
    EXPECT_EQ(MoneyManager::TemporaryMoney(), c.temp) << c.fields;
    EXPECT_EQ(Stored(), c.stored) << c.fields;
  }
}

// The four lifecycle points in order: created disabled, enabled, disabled, destroyed.
struct PointResult {
  int32_t temp;
  int commits;
  bool operator==(const PointResult&) const = default;
};

// Lets gtest print readable values when two lists of points differ.
std::ostream& operator<<(std::ostream& os, const PointResult& r) {
  return os << "{temp " << r.temp << ", commits " << r.commits << "}";
}

TEST_F(MoneyComponents, FlucterAddsItsValueAtItsModesPointOnly) {
  // The columns are the four lifecycle points. The temporary part is never cleared within a case,
  // so the 5 appears at the mode's own point and stays in the later columns. The OnAwake row also
  // shows that a component created disabled still runs its creation step.
  const struct {
    const char* mode;
    int32_t tempAfter[4];
  } cases[] = {
      {"None", {0, 0, 0, 0}},      {"OnAwake", {5, 5, 5, 5}},   {"OnEnable", {0, 5, 5, 5}},
      {"OnDisable", {0, 0, 5, 5}}, {"OnDestroy", {0, 0, 0, 5}},
  };
  for (const auto& c : cases) {
    MoneyManager::ResetProcessState();
    Ledger(50);
    auto& flucter = Single<MoneyFlucter>(std::string(R"({"type": "MoneyFlucter", "enabled": false,
        "fields": {"mode": ")") + c.mode +
                                         R"(", "value": 5, "save": false}})");
    int32_t temps[4];
    temps[0] = MoneyManager::TemporaryMoney();
    flucter.SetEnabled(true);
    temps[1] = MoneyManager::TemporaryMoney();
    flucter.SetEnabled(false);
    temps[2] = MoneyManager::TemporaryMoney();
    Destroy(&flucter.gameObject());
    // Read without stepping a frame, so the OnDestroy row holds only if the destruction step has
    // run by the time Destroy returns.
    temps[3] = MoneyManager::TemporaryMoney();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(temps[i], c.tempAfter[i]) << c.mode << " point " << i;
    EXPECT_EQ(Stored(), 50) << c.mode << ": a flucter without save never stores";
    // This count also empties the trace for the next case.
    EXPECT_EQ(Commits(), 0) << c.mode;
  }
}

TEST_F(MoneyComponents, FlucterOnEnableAddsAtEveryEnableAndNeverStores) {
  Ledger(50);
  auto& flucter = Single<MoneyFlucter>(
      R"({"type": "MoneyFlucter", "fields": {"mode": "OnEnable", "value": 20, "save": false}})");
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 20);
  // Creation has already added 20. Reactivating the object and re-enabling the component add 20
  // each, while switching off and the three frames add nothing, which makes 60.
  flucter.gameObject().SetActive(false);
  flucter.gameObject().SetActive(true);
  engine().RunFrames(3);
  flucter.SetEnabled(false);
  flucter.SetEnabled(true);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 60);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 50);
  EXPECT_EQ(Stored(), 50);
}

TEST_F(MoneyComponents, FlucterStopsAtTheLimitLikeTheLedger) {
  Ledger(0, std::numeric_limits<int32_t>::max());
  auto& flucter = Single<MoneyFlucter>(R"({"type": "MoneyFlucter", "fields": {"value": 1}})");
  flucter.Fluct();
  EXPECT_EQ(MoneyManager::TemporaryMoney(), std::numeric_limits<int32_t>::max());
}

TEST_F(MoneyComponents, FlucterWithSaveCommitsAtEachLifecyclePoint) {
  Ledger(50, 1);
  // Mode None adds no value of its own, so the only effect left is the commit.
  auto& flucter = Single<MoneyFlucter>(
      R"({"type": "MoneyFlucter", "enabled": false, "fields": {"mode": "None", "save": true}})");
  // Braced initialisers are evaluated left to right, so the temporary part is read before the
  // trace is emptied. This first entry covers creation, which commits the initial 1 although the
  // component is disabled.
  std::vector<PointResult> seen{{MoneyManager::TemporaryMoney(), Commits()}};
  Gain(2);
  flucter.SetEnabled(true);
  seen.push_back({MoneyManager::TemporaryMoney(), Commits()});
  Gain(3);
  flucter.SetEnabled(false);
  seen.push_back({MoneyManager::TemporaryMoney(), Commits()});
  Gain(4);
  Destroy(&flucter.gameObject());
  seen.push_back({MoneyManager::TemporaryMoney(), Commits()});
  // One commit at each point sweeps up the gain made just before it: 50 + 1 + 2 + 3 + 4 = 60.
  EXPECT_EQ(seen, (std::vector<PointResult>{{0, 1}, {0, 1}, {0, 1}, {0, 1}}));
  EXPECT_EQ(MoneyManager::BeforeMoney(), 60);
  EXPECT_EQ(Stored(), 60);
}

TEST_F(MoneyComponents, TransactionButtonFollowsAffordabilityAtEachFrame) {
  Ledger(20);
  Scene& scene = LoadScene(R"({"objects": [{"name": "Buy", "components": [
    {"type": "Button"}, {"type": "MoneyTransactionButton", "fields": {"price": 30,
      "unaffordableLook": {"ref": "cover"}}}], "children": [{"name": "Cover", "id": "cover"}]}]})");
  const Button& button = *Find(scene, "Buy")->GetComponent<Button>();
  const GameObject& cover = *Find(scene, "Cover");
  auto& gate = *Find(scene, "Buy")->GetComponent<MoneyTransactionButton>();
  ASSERT_EQ(gate.button.Get(), &button) << "the button of its own object";
  engine().Frame();
  EXPECT_FALSE(button.interactable());
  EXPECT_TRUE(cover.activeSelf());
  // Affordability counts the temporary part too: 20 saved + 9 is one short of the price.
  Gain(9);
  engine().Frame();
  EXPECT_FALSE(button.interactable()) << "29 < 30";
  Gain(1);
  EXPECT_FALSE(button.interactable()) << "only at the next frame";
  engine().Frame();
  EXPECT_TRUE(button.interactable());
  EXPECT_FALSE(cover.activeSelf()) << "the cover goes with the price covered";

  gate.Pay();  // 30 of 30, the temporary 10 first merged: saved 0, stored
  EXPECT_EQ(MoneyManager::Money(), 0);
  EXPECT_EQ(Stored(), 0);
  engine().Frame();
  EXPECT_FALSE(button.interactable());
  gate.Pay();  // forced: the balance goes below zero
  EXPECT_EQ(MoneyManager::Money(), -30);
  EXPECT_EQ(Stored(), -30);
  // This replaces the price and does not add to it. The balance of -30 exactly covers a price of
  // -30, whereas a sum of 30 and -30 would give a price of 0 and leave the button off.
  gate.ChangePrice(-30);
  engine().Frame();
  EXPECT_TRUE(button.interactable());
}

class AutoSaver : public MoneyComponents {
 protected:
  // Runs `frames` frames, gaining `gainPerFrame` before each; returns the
  // frames (counted from 1) in which a commit happened.
  std::vector<int> Run(int frames, int32_t gainPerFrame = 0) {
    std::vector<int> at;
    // Drops commits made before the run, so that they are not credited to its first frame.
    Commits();
    for (int i = 1; i <= frames; ++i) {
      if (gainPerFrame != 0) Gain(gainPerFrame);
      engine().Frame();
      if (Commits() > 0) at.push_back(i);
    }
    return at;
  }
  using V = std::vector<int>;
};

TEST_F(AutoSaver, FirstFrameCommitsAndRecordsTheBalance) {
  Ledger(250);
  Single<MoneyAutoSaver>(R"({"type": "MoneyAutoSaver"})");
  // The first frame commits even though nothing is pending, and sets the balance that later drift
  // is measured from.
  EXPECT_EQ(Run(1), V{1});
  EXPECT_EQ(Stored(), 250);
  Gain(99);
  // Seen in frame 1, then the default five seconds (320 frames) of quiet.
  EXPECT_EQ(Run(321), V{321}) << "a drift of 99 waits for quiet time";
  EXPECT_EQ(Stored(), 349);
  Gain(100);
  EXPECT_EQ(Run(1), V{1}) << "a drift of 100 commits at once";
  EXPECT_EQ(Stored(), 449);
  // The drift is compared by size, so a loss reaches the threshold as a gain does.
  Gain(-100);
  EXPECT_EQ(Run(1), V{1}) << "so does a loss of 100";
  EXPECT_EQ(Stored(), 349);
  Gain(99);
  // Ten frames are far short of the quiet time, so the commit that follows can only come from the
  // threshold.
  EXPECT_EQ(Run(10), V{});
  Gain(1);
  EXPECT_EQ(Run(1), V{1}) << "99 + 1 since the last commit reaches the threshold";
  EXPECT_EQ(Stored(), 449);
}

TEST_F(AutoSaver, SmallChangeIsCommittedAfterWaitSecondWithoutChangeInUnscaledTime) {
  for (float timeScale : {1.0f, 0.25f}) {
    SCOPED_TRACE(timeScale);
    // gtest has already run SetUp, so each pass tears down first and builds a fresh engine and
    // ledger. The pairs stay balanced, since gtest's own TearDown closes the last SetUp.
    TearDown();
    SetUp();
    Ledger(250);
    Single<MoneyAutoSaver>(R"({"type": "MoneyAutoSaver", "fields": {"waitSecond": 2}})");
    Run(1);
    // If the wait followed scaled time, two seconds at 0.25 would last eight real seconds, or 512
    // frames, and the commit expected below would not come.
    Time::SetTimeScale(timeScale);
    Gain(40);
    EXPECT_EQ(Run(64), V{});  // seen in the first frame, then a second of quiet
    Gain(9);
    // Without the restart, the wait begun by the gain of 40 would end in frame 65 of this run.
    EXPECT_EQ(Run(128), V{}) << "the second change restarted the wait";
    EXPECT_EQ(Stored(), 250);
    EXPECT_EQ(Run(10), V{1}) << "two seconds (128 frames) after the last change";
    EXPECT_EQ(Stored(), 299);
    EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
    EXPECT_EQ(Run(400), V{}) << "nothing pending after the commit";
  }
}

TEST_F(AutoSaver, BalanceThatNeverSettlesIsCommittedOnlyByTheThreshold) {
  Ledger(250);
  Single<MoneyAutoSaver>(R"({"type": "MoneyAutoSaver", "fields": {"waitSecond": 1}})");
  Run(1);
  // A change in every frame keeps restarting the wait, so only the drift can commit. After 33
  // frames it is 99 and after 34 it is 102; each commit starts the count again, which gives
  // multiples of 34.
  EXPECT_EQ(Run(250, /*gainPerFrame=*/3), (V{34, 68, 102, 136, 170, 204, 238}));
  EXPECT_EQ(Stored(), 250 + 238 * 3);
  // The gains of frames 239 to 250, 36 in all, are still pending. The last change was seen in
  // frame 250, so one second, or 64 frames, of quiet ends in frame 64 of this run.
  EXPECT_EQ(Run(70), V{64}) << "the rest once it settles for a second";
  EXPECT_EQ(Stored(), 250 + 250 * 3);
}

}  // namespace
}  // namespace swell
