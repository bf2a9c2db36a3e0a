/*
 * Calls the controller's start, finish, complete and fail reports and checks both the text sent to
 * analytics and what is left in the store. A start reports the stored "Level"; the others report
 * the score they are given or, without one, the stored "Score". A value that is looked up but
 * absent goes out as 0 and is written to the store, while a given score leaves the store alone.
 * One controller serves all rows, so each row begins by emptying the store.
 */
#include "flow/publisher/orvane_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "platform/device/recording_analytics.h"
#include "platform/store/current_store.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class OrvaneControllerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFoundationTypes();
    RegisterFlowTypes();
    LoadScene(
        R"({"objects": [{"name": "Analytics", "components": [{"type": "OrvaneController"}]}]})");
    controller_ = FindObjectOfType<OrvaneController>();
  }
  ScopedStore store_;
  OrvaneController* controller_ = nullptr;
};

// An empty `level` or `score` leaves that key out of the store before the call. `storeAfter` is
// the entire expected store, so a key it does not list must not exist.
struct Report {
  const char* call;
  std::function<void(OrvaneController&)> run;
  std::optional<int32_t> level;
  std::optional<float> score;
  std::string sent;
  std::vector<StoreEntry> storeAfter;
};

TEST_F(OrvaneControllerTest, EachReportSendsTheStoredOrGivenValuesAndStoresAbsentDefaults) {
  const Report reports[] = {
      {"started, level 4",
       [](OrvaneController& c) { c.OnGameStarted(); },
       4,
       std::nullopt,
       "start 4",
       {{"Level", int32_t{4}}}},
      {"started, no level",
       [](OrvaneController& c) { c.OnGameStarted(); },
       std::nullopt,
       std::nullopt,
       "start 0",
       {{"Level", int32_t{0}}}},
      {"finished, stored score",
       [](OrvaneController& c) { c.OnGameFinished(); },
       std::nullopt,
       0.75f,
       "finish 0.75",
       {{"Score", 0.75f}}},
      {"finished, given score",
       [](OrvaneController& c) { c.OnGameFinished(0.5f); },
       std::nullopt,
       std::nullopt,
       "finish 0.5",
       {}},
      {"completed, stored score",
       [](OrvaneController& c) { c.OnGameCompleted(); },
       std::nullopt,
       1.0f,
       "finish complete=true 1 {}",
       {{"Score", 1.0f}}},
      {"completed, given score",
       [](OrvaneController& c) { c.OnGameCompleted(0.25f); },
       std::nullopt,
       std::nullopt,
       "finish complete=true 0.25 {}",
       {}},
      {"failed, no score",
       [](OrvaneController& c) { c.OnGameFailed(); },
       std::nullopt,
       std::nullopt,
       "finish complete=false 0 {}",
       {{"Score", 0.0f}}},
      {"failed, given score",
       [](OrvaneController& c) { c.OnGameFailed(0.6f); },
       std::nullopt,
       std::nullopt,
       "finish complete=false 0.6 {}",
       {}},
  };
  for (const Report& r : reports) {
    store_.Get().DeleteAll();
    if (r.level) store_.Get().SetInt("Level", *r.level);
    if (r.score) store_.Get().SetFloat("Score", *r.score);
    // Made anew for each row, and before the call, so it holds this row's reports alone.
    ScopedRecordingAnalytics analytics;
    r.run(*controller_);
    // Comparing with a one-element list also proves that the call sent exactly one report.
    EXPECT_EQ(analytics.Calls(), std::vector<std::string>{r.sent}) << r.call;
    const auto entries = store_.Get().Entries();
    // Guards the indexing below and catches keys that should not have been written.
    ASSERT_EQ(entries.size(), r.storeAfter.size()) << r.call;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].key, r.storeAfter[i].key) << r.call;
      EXPECT_EQ(entries[i].value, r.storeAfter[i].value) << r.call;
    }
  }
}

}  // namespace
}  // namespace swell
