/*
 * Runs the cash components in a small scene and checks the money they move against the icons they
 * send. A typical test sets the ledger, loads a scene whose "Driver" object carries the component,
 * then steps frames while counting active icons under the display's anchor. The ledger has to be
 * set before loading, because a component in OnAwake mode can pay during the load itself. Balances
 * live in MoneyManager's process-wide state and are compared with the stored value to tell a
 * pending change from a committed one.
 */
#include "economy/cash/cash_components.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/cash/cash_manager.h"
#include "economy/ledger_fixture.h"
#include "economy/money/money_components.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input_service.h"

namespace swell {
namespace {

// The cash manager's scene with one more object, "Driver", carrying `components`.
std::string SceneWith(const std::string& components) {
  // The argument is pasted unchecked into a JSON array, so it may hold several components
  // separated by commas. "Driver" must stay the fourth object: the split test expects its error
  // under /objects/3. The ids "anchor", "centre" and "icon" are what the "ref" fields point to.
  return R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Anchor", "id": "anchor", "components": [{"type": "RectTransform", "fields": {
      "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-60, -40], "sizeDelta": [40, 40]}}]},
    {"name": "Centre", "id": "centre", "components": [{"type": "RectTransform", "fields": {
      "anchoredPosition": [0, -100], "sizeDelta": [10, 10]}}]},
    {"name": "IconTemplate", "id": "icon", "active": false, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [30, 30]}}, {"type": "Image"},
      {"type": "SimplePoolableBehaviour"}]}]},
  {"name": "Cash", "components": [{"type": "CashManager", "fields": {
    "originalCash": {"ref": "icon"}, "moneyViewAnchor": {"ref": "anchor"}}}]},
  {"name": "Driver", "components": [)" +
         components + "]}]}";
}

class CashComponents : public testing::LedgerTest {
 protected:
  // Active icons under the display's anchor.
  int IconsInFlight() {
    // The scene is looked up by name, so icons can only be counted in a scene loaded as "Cash".
    Scene* scene = engine().scenes().GetSceneByName("Cash");
    Transform& anchor = Find(*scene, "Anchor")->transform();
    int n = 0;
    for (int i = 0; i < anchor.childCount(); ++i)
      n += anchor.GetChild(i)->gameObject().activeSelf();
    return n;
  }
  // Returns the peak rather than the final count, since icons can land before the last frame. It
  // also moves the game on by that many frames, and some tests call it just for that.
  int MostInFlight(int frames) {
    int most = 0;
    for (int i = 0; i < frames; ++i) {
      engine().Frame();
      most = std::max(most, IconsInFlight());
    }
    return most;
  }
};

// The price is gone from both balances before a single frame runs: 50 - 30 = 20. The icons only
// show it, one per 10 of value, so 30 / 10 = 3.
TEST_F(CashComponents, NegativeFlucterPaysAtOnceAndSendsItsIcons) {
  Ledger(50);
  LoadScene(SceneWith(R"({"type": "CashFlucter", "fields": {"mode": "OnAwake", "value": -30,
      "split": 10, "delay": 0.6, "centerTransform": {"ref": "centre"}}})"),
            "Cash");
  EXPECT_EQ(MoneyManager::Money(), 20);
  EXPECT_EQ(Stored(), 20);
  EXPECT_EQ(MostInFlight(64), 3);
}

TEST_F(CashComponents, PositiveFlucterFliesInFromItsCentreAndCommitsOnArrival) {
  Ledger(50);
  LoadScene(SceneWith(R"({"type": "CashFlucter", "fields": {"mode": "OnAwake", "value": 6,
      "split": 2, "delay": 0.5, "save": true, "centerTransform": {"ref": "centre"}}})"),
            "Cash");
  EXPECT_EQ(MoneyManager::Money(), 50);
  // The counts fit a frame of 1/64 second, where a delay of 0.5 is 32 frames. Nothing shows in the
  // first 31, and the next two bring all 6 / 2 = 3 icons and the committed 56.
  EXPECT_EQ(MostInFlight(31), 0);
  EXPECT_EQ(MostInFlight(2), 3);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 56);
  EXPECT_EQ(Stored(), 56);
}

TEST_F(CashComponents, ReplayTakesTheTemporaryMoneyAndGivesItBackAsABurst) {
  Ledger(50, 7);
  LoadScene(SceneWith(R"({"type": "GetCashesTemporaryMoney", "fields": {"playOnAwake": true,
      "save": true, "delay": 0.5, "centerTransform": {"ref": "centre"}}})"),
            "Cash");
  engine().Frame();
  EXPECT_EQ(MoneyManager::Money(), 50) << "a display counting temporary money drops back";
  // With no split given, the 7 units of temporary money fly as 7 icons. The frame already run plus
  // these 32 carry the test just past the 0.5 second delay.
  EXPECT_EQ(MostInFlight(32), 7);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 57);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(Stored(), 57);
}

TEST_F(CashComponents, LostLevelDropsItsTemporaryMoneyAndKeepsTheSavedPart) {
  Ledger(50, 7);
  LoadScene(SceneWith(R"({"type": "LoseTemporaryMoney", "fields": {"split": 2,
      "centerTransform": {"ref": "centre"}}})"),
            "Cash");
  engine().Frame();
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(MoneyManager::BeforeMoney(), 50);
  EXPECT_EQ(Stored(), 50);
  // The icon count rounds up: 7 lost units at 2 per icon need 4 icons, not 3.
  EXPECT_EQ(MostInFlight(64), 4);
  EXPECT_EQ(Events("money.pay").size(), 1u);
}

TEST_F(CashComponents, TestKeysSendCashAddCashAndCommit) {
  InputSystem& input = InstallInput(engine()).input();
  Ledger(50);
  Scene& scene = LoadScene(SceneWith(R"({"type": "GetCashTest"})"), "Cash");
  int frames = 0;
  // The key is held for exactly one frame. Each press adds to the frame count, which the position
  // check at the end depends on.
  auto press = [&](Key key) {
    input.KeyDown(key);
    engine().Frame();
    ++frames;
    input.KeyUp(key);
  };
  press(Key::Space);
  EXPECT_EQ(IconsInFlight(), 1);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  MostInFlight(32);
  // MostInFlight steps the engine without touching this counter, so its 32 frames are added by
  // hand.
  frames += 32;
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 50) << "the icon has landed";
  press(Key::Return);
  EXPECT_EQ(IconsInFlight(), 0);
  // Return adds 50 at once without an icon, taking the temporary money from 50 to 100. S then
  // commits it on top of the saved 50, which gives the stored 150.
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 100);
  press(Key::S);
  EXPECT_EQ(MoneyManager::TemporaryMoney(), 0);
  EXPECT_EQ(Stored(), 150);
  // Three presses and the 32 frames between them make 35, so the driver should stand at 0.75 * 35
  // / 64, about 0.41.
  EXPECT_NEAR(Find(scene, "Driver")->transform().position().x, 0.75f * frames / 64, 1e-4f);
}

// A bad split stops the whole load: no scene comes back, and the one error gives the path to the
// field and the value found.
TEST_F(CashComponents, ASplitBelowOneIsReportedWithItsFileAndPath) {
  for (const char* type : {"CashFlucter", "GetCashesTemporaryMoney", "LoseTemporaryMoney"}) {
    SCOPED_TRACE(type);
    LogCapture quiet;
    const std::string json =
        SceneWith(std::string(R"({"type": ")") + type + R"(", "fields": {"split": 0}})");
    EXPECT_EQ(engine().scenes().LoadSceneFromText("Broken", json), nullptr);
    const auto& errors = engine().scenes().lastErrors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string text = errors[0].ToString();
    EXPECT_NE(text.find("/objects/3/components/0/fields/split"), std::string::npos) << text;
    EXPECT_NE(text.find("1 or more, found 0"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace swell

namespace swell {
namespace {

// The shop's unlock button pays its price with icons leaving the display for
// the button, and commits; without a cash manager it pays and commits all the same.
TEST_F(CashComponents, TransactionButtonPaysWithCashesAndCommits) {
  const std::string button = R"({"type": "Button"}, {"type": "MoneyTransactionButton", "fields": {
      "price": 30, "cashTarget": {"ref": "centre"}, "cashSplit": 10, "cashDuration": 0.6}})";
  const struct {
    const char* what;
    std::string scene;
    int icons;  // the scene is "Cash" when it has icons to count
  } cases[] = {
      {"with the cash manager", SceneWith(button), 3},
      {"without one",
       R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
         {"type": "Canvas"}], "children": [{"name": "Centre", "id": "centre", "components": [
         {"type": "RectTransform"}]}]}, {"name": "Driver", "components": [)" +
           button + "]}]}",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases run inside one test and the balances outlive a scene, so they are reset before
    // the next ledger is set.
    MoneyManager::ResetProcessState();
    Ledger(50, 5);
    LogCapture quiet;
    Scene& scene = LoadScene(c.scene, c.icons > 0 ? "Cash" : "Plain");
    Find(scene, "Driver")->GetComponent<MoneyTransactionButton>()->PayWithCashes();
    // Temporary money counts towards the payment: 50 + 5 - 30 = 25, and the stored balance matches
    // it before any frame has run.
    EXPECT_EQ(MoneyManager::Money(), 25);
    EXPECT_EQ(Stored(), 25) << "committed at once";
    if (c.icons > 0) {
      EXPECT_EQ(MostInFlight(64), c.icons);
    }
    // Unloading is asynchronous, so two frames are run to let the old scene go before the next
    // case loads its own.
    engine().scenes().UnloadSceneAsync(scene.name());
    engine().RunFrames(2);
  }
}

}  // namespace
}  // namespace swell
