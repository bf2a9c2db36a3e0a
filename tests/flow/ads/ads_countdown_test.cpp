/*
 * Checks that the ad countdown shows whole seconds left, fires its end event once, and can be
 * ended early by Close. The scene puts the label and the countdown on one object and lets the end
 * event switch on a second, inactive object, which serves as the marker that the tests read.
 */
#include "flow/ads/ads_countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "platform/core/time.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class AdsCountdownTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterUiTypes();
    RegisterFoundationTypes();
    RegisterFlowTypes();
    Scene& scene = LoadScene(R"({"objects": [
      {"name": "Clock", "id": "clock", "components": [
        {"type": "RichText"},
        {"type": "AdsCountdown", "fields": {"seconds": 2, "label": {"ref": "clock"},
          "EndEvent": [{"target": "ended", "call": "SetActive", "arg": true}]}}]},
      {"name": "Ended", "id": "ended", "active": false}]})");
    countdown_ = FindObjectOfType<AdsCountdown>();
    label_ = countdown_->GetComponent<RichText>();
    ended_ = Find(scene, "Ended");
    engine().Frame();  // the clock starts here
  }
  // The label after each half second, and how often the end has fired, counted by
  // the end marker switching on (a second firing would find it on already).
  std::vector<std::string> LabelsEveryHalfSecond(int halves) {
    std::vector<std::string> out;
    for (int h = 0; h < halves; ++h) {
      // Thirty-two frames of 1/64 s make half a second.
      for (int f = 0; f < 32; ++f) engine().Frame();
      out.push_back(label_->text());
    }
    return out;
  }

  AdsCountdown* countdown_ = nullptr;
  RichText* label_ = nullptr;
  GameObject* ended_ = nullptr;
};

TEST_F(AdsCountdownTest, CountsDownTheSecondsThenEndsOnceEvenInSlowMotion) {
  Time::SetTimeScale(0.5f);
  // Time left is rounded up: 1.5 s shows "2", 1.0 s and 0.5 s show "1". The half time scale must
  // not matter; a scaled clock would have run only 1.25 s by the end and would still show "1".
  EXPECT_EQ(LabelsEveryHalfSecond(5), (std::vector<std::string>{"2", "1", "1", "0", "0"}));
  Time::SetTimeScale(1);
  EXPECT_TRUE(countdown_->Ended());
  EXPECT_TRUE(ended_->activeSelf());
  // The marker is switched off by hand so that a second firing would be seen switching it on
  // again.
  ended_->SetActive(false);
  countdown_->Close();
  EXPECT_FALSE(ended_->activeSelf());
}

TEST_F(AdsCountdownTest, TheCloseButtonEndsAtOnceAndTheClockDoesNotEndAgain) {
  countdown_->Close();
  EXPECT_TRUE(ended_->activeSelf());
  ended_->SetActive(false);
  // Three seconds go well past the two-second clock, so a late end would have shown.
  LabelsEveryHalfSecond(6);
  EXPECT_FALSE(ended_->activeSelf());
}

}  // namespace
}  // namespace swell
