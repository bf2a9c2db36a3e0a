/*
 * Checks what the plain and the rich money label show, frame by frame, as the ledger changes.
 * Labels loads one viewer of each kind with the same settings, a test changes the ledger, and Run
 * records the text after each frame, with Shown requiring both labels to agree. A change starts a
 * timed count towards the new balance, and the expected texts follow from its easing curve and
 * from cutting fractions off. Each test sets up the ledger before the labels, so the first text is
 * already the balance.
 */
#include "economy/display/money_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ledger_fixture.h"
#include "platform/core/game_object.h"

namespace swell {
namespace {

// Labels pastes `fields` after a comma inside the JSON object, so it must hold at least one
// setting. It also has to run before Shown or Run, which read the two label pointers.
class MoneyViewerTest : public testing::LedgerTest {
 protected:
  // A plain and a rich label, each with its viewer configured by `fields`.
  void Labels(const std::string& fields) {
    // Alone in the engine, so that no viewer of an earlier scene is the singleton.
    Scene& scene = *engine().scenes().LoadSceneFromText("Labels",
                                                        R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Plain", "id": "plain", "components": [{"type": "RectTransform"}, {"type": "Text"},
          {"type": "MoneyViewer", "fields": {"text": {"ref": "plain"}, )" +
                                                            fields + R"(}}]},
        {"name": "Rich", "id": "rich", "components": [{"type": "RectTransform"}, {"type": "RichText"},
          {"type": "RichMoneyViewer", "fields": {"text": {"ref": "rich"}, )" +
                                                            fields + R"(}}]}]}]})",
                                                        LoadSceneMode::Single);
    plain_ = Find(scene, "Plain")->GetComponent<Text>();
    rich_ = Find(scene, "Rich")->GetComponent<RichText>();
  }
  // Both labels show the same: return it (and fail when they differ).
  std::string Shown() {
    EXPECT_EQ(plain_->text(), rich_->text());
    return plain_->text();
  }
  // What the label showed after each of `n` frames.
  std::vector<std::string> Run(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      engine().Frame();
      out.push_back(Shown());
    }
    return out;
  }
  Text* plain_ = nullptr;
  RichText* rich_ = nullptr;
};

TEST_F(MoneyViewerTest, ShowsTheChosenSourceBeforeTheFirstFrame) {
  for (bool include : {true, false}) {
    SCOPED_TRACE(include);
    MoneyManager::ResetProcessState();
    Ledger(10, 5);
    Labels(std::string(R"("includeTempolaryMoney": )") + (include ? "true" : "false"));
    // A single frame is enough for the full 15 or 10: the starting balance appears as it is, not
    // counted up from zero.
    engine().Frame();
    EXPECT_EQ(Shown(), include ? "15" : "10");
  }
}

TEST_F(MoneyViewerTest, AGainOfOneShowsOnlyAtTheEndOfTheCountALossAtOnce) {
  Ledger(15);
  Labels(R"("duration": 1)");
  engine().Frame();
  Gain(1);
  // The count starts in the frame that sees the change and ends a second later.
  std::vector<std::string> shown = Run(65);
  // Values from 15 up to just below 16 are cut to 15, so the gain shows only when the count lands
  // on 16. A loss shows as soon as 16 drops to 15.99.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(shown[i], "15") << "frame " << i;
  EXPECT_EQ(shown[64], "16");
  Gain(-1);
  shown = Run(65);
  EXPECT_EQ(shown[0], "16") << "the count's first update has not moved yet";
  EXPECT_EQ(shown[1], "15");
  EXPECT_EQ(shown[64], "15");
}

TEST_F(MoneyViewerTest, ABigGainCountsFastAtFirstAndSlowsTowardsItsEnd) {
  Ledger(0);
  Labels("\"duration\": 1");
  engine().Frame();
  Gain(100);
  const std::vector<std::string> shown = Run(65);
  std::vector<int> numbers;
  for (const auto& s : shown) numbers.push_back(std::stoi(s));
  for (size_t i = 1; i < numbers.size(); ++i) EXPECT_GE(numbers[i], numbers[i - 1]);
  // At a quarter of the time 1 - 0.75^4 is about 0.684, so the label reads 68.
  EXPECT_GT(numbers[16], 60) << "a quarter of the way in: 1 - 0.75^4 of the gain";
  EXPECT_LT(numbers[48], 100);
  // One frame before the end (1/64)^4 of the gain is still to come, a tiny amount that cutting the
  // fraction turns into 99.
  EXPECT_EQ(numbers[63], 99);
  EXPECT_EQ(numbers[64], 100);
}

TEST_F(MoneyViewerTest, ALabelOfTheSavedPartIgnoresCoinsAndCountsAtTheCommit) {
  Ledger(10);
  Labels(R"("includeTempolaryMoney": false)");
  engine().Frame();
  Gain(5);
  // 80 frames would be long enough for a count to show, so a steady 10 means that none moved the
  // label.
  EXPECT_EQ(Run(80).back(), "10");
  MoneyManager::ApplyAndSave();
  const std::vector<std::string> shown = Run(65);
  EXPECT_EQ(shown[0], "10");
  EXPECT_EQ(shown.back(), "15");
}

TEST_F(MoneyViewerTest, ASecondChangeCountsOnFromTheFirstChangesTarget) {
  Ledger(0);
  Labels("\"duration\": 1");
  engine().Frame();
  Gain(100);
  EXPECT_LT(std::stoi(Run(16).back()), 100) << "the first count is a quarter of the way";
  Gain(100);
  // Both counts write the label; the newer one, from 100 (not from the
  // number on the label), writes last and ends last.
  const std::vector<std::string> shown = Run(65);
  EXPECT_EQ(shown.front(), "100");
  // In the first of these frames the older count stands at about 68, so a label below 100 would
  // mean that its write came last.
  for (const auto& s : shown) EXPECT_GE(std::stoi(s), 100);
  EXPECT_EQ(shown.back(), "200");
}

TEST_F(MoneyViewerTest, NegativeBalancesTruncateTowardZero) {
  Ledger(0);
  Labels("\"duration\": 1");
  engine().Frame();
  Gain(-1);
  const std::vector<std::string> shown = Run(65);
  // Rounding down instead would already show -1 in the second frame.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(shown[i], "0") << "frame " << i << ": -0.x shows 0";
  EXPECT_EQ(shown[64], "-1");
  Gain(-20);
  EXPECT_EQ(Run(65).back(), "-21");
}

TEST_F(MoneyViewerTest, ASecondViewerOfTheSameClassRemovesItself) {
  Ledger(3);
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "MoneyViewer"}]},
    {"name": "B", "components": [{"type": "MoneyViewer"}, {"type": "RichMoneyViewer"}]}]})");
  engine().Frame();
  // A comes first in the scene and keeps its viewer. The rule holds per class, so the rich viewer
  // on B stays beside the plain one on A. None of them has a label set.
  EXPECT_NE(Find(scene, "A")->GetComponent<MoneyViewer>(), nullptr);
  EXPECT_EQ(Find(scene, "B")->GetComponent<MoneyViewer>(), nullptr);
  EXPECT_NE(Find(scene, "B")->GetComponent<RichMoneyViewer>(), nullptr);
}

}  // namespace
}  // namespace swell
