/*
 * Checks which vibration calls reach the device layer from the three haptic components, both when
 * a scene starts and when Play is called by hand. The fixture puts a recorder in place of the
 * device and reads it back as text, so a case passes only if the calls, their values and their
 * order all match. Setting up means registering the types first, since the scenes name their
 * components by type, then loading a scene and running a frame.
 */
#include "feedback/haptics/haptic_vibrations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_types.h"
#include "platform/device/recording_haptics.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class HapticVibrationTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFeedbackTypes();
    RegisterUiTypes();
  }
  // Builds one object with the given component and runs its first frame.
  void Build(const std::string& component) {
    LoadScene(R"({"objects": [{"name": "Buzz", "components": [)" + component + "]}]}");
    engine().Frame();
  }
  ScopedRecordingHaptics haptics_;
};

struct StartCase {
  const char* component;
  std::vector<std::string> felt;
};

TEST_F(HapticVibrationTest, EachComponentFiresItsVibrationAtStartUpWhenAsked) {
  // An empty list means that the device must stay silent. Strength is scaled to 255 and cut to a
  // whole number: 0.5 gives 127.5, so 127. The 0.7 s row guards the rounding of the duration,
  // because the nearest float lies just below 0.7 and cutting an exact product would give 699 ms.
  const StartCase cases[] = {
      {R"({"type": "SimpleHapticVibration"})", {"pulse Selection"}},
      {R"({"type": "SimpleHapticVibration", "fields": {"type": "Failure"}})", {"pulse Failure"}},
      {R"({"type": "SimpleHapticVibration", "fields": {"playOnAwake": false}})", {}},
      {R"({"type": "SimpleTransientHapticVibration"})", {"transient 0.5 0.5"}},
      {R"({"type": "SimpleTransientHapticVibration", "fields": {"intensity": 1, "sharpness": 0.25}})",
       {"transient 1 0.25"}},
      {R"({"type": "SimpleContinuousHapticVibration"})", {"vibrate 500 127"}},
      // A sixth of a frame still vibrates one whole millisecond; full strength is 255.
      {R"({"type": "SimpleContinuousHapticVibration", "fields": {"duration": 0.0015, "intensity": 1}})",
       {"vibrate 1 255"}},
      {R"({"type": "SimpleContinuousHapticVibration", "fields": {"duration": 0.7}})",
       {"vibrate 700 127"}},
      {R"({"type": "SimpleContinuousHapticVibration", "fields": {"vibrateAndroid": false}})", {}},
  };
  for (const StartCase& c : cases) {
    // The cases share one recorder, so calls from an earlier row would otherwise be compared with
    // this row's list.
    haptics_.Clear();
    Build(c.component);
    EXPECT_EQ(haptics_.Calls(), c.felt) << c.component;
  }
}

TEST_F(HapticVibrationTest, PlayFromAButtonPulsesEachPressAndNothingWhileHapticsAreOff) {
  LoadScene(R"({"objects": [
    {"name": "Tap", "id": "tap", "components": [
      {"type": "SimpleHapticVibration", "fields": {"playOnAwake": false, "type": "Selection"}},
      {"type": "Button", "fields": {"onClick": [
        {"target": "tap", "component": "SimpleHapticVibration", "call": "Play"}]}}]}]})");
  engine().Frame();
  auto* vibration = FindObjectOfType<SimpleHapticVibration>();
  ASSERT_NE(vibration, nullptr);
  // With playOnAwake off nothing has fired yet, so the pulses counted below come from Play alone.
  EXPECT_TRUE(haptics_.Calls().empty());
  vibration->Play();
  vibration->Play();
  Haptics::SetHapticsActive(false);
  vibration->Play();
  EXPECT_EQ(haptics_.Calls(), (std::vector<std::string>{"pulse Selection", "pulse Selection"}));
}

}  // namespace
}  // namespace swell
