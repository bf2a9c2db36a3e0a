/*
 * Checks which haptic calls reach the installed backend and which are only traced. Each test runs
 * with an in-memory trace and compares two records: the calls the recording backend received and
 * the lines the trace took. The backend and the active switch are shared through static calls, so
 * tests that change them also set them back.
 */
#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/device/recording_haptics.h"

namespace swell {
namespace {

// Opens the trace before each test body and closes it afterwards, even when an assertion ends the
// body early.
class TracedTest : public ::testing::Test {
 protected:
  TracedTest() { Trace::OpenMemory(); }
  ~TracedTest() override { Trace::Close(); }
  static std::string EventsAfterFrame(const std::vector<std::string>& lines) {
    std::string out;
    // Cuts off what precedes the event name, so expected text need not contain it. Each line must
    // hold an "ev" key: without one, find gives npos and substr throws.
    for (const std::string& line : lines) out += line.substr(line.find("\"ev\"")) + "\n";
    return out;
  }
};

using HapticsTest = TracedTest;

TEST_F(HapticsTest, CallsReachTheBackendWithTheirValuesAndAreTraced) {
  ScopedRecordingHaptics haptics;
  // Throws away lines traced so far, so the later comparison holds only the five calls below.
  Trace::TakeLines();
  Haptics::HapticPulse(HapticTypes::Success);
  Haptics::HapticPulse(HapticTypes::SoftImpact);
  Haptics::TransientTap(0.5f, 0.25f);
  Haptics::Vibrate(500, 127);
  Haptics::Vibrate(1, 300);  // amplitudes above 255 are the strongest there is
  EXPECT_EQ(haptics.Calls(),
            (std::vector<std::string>{"pulse Success", "pulse SoftImpact", "transient 0.5 0.25",
                                      "vibrate 500 127", "vibrate 1 255"}));
  // The type is traced by name and by number, Success as 1 and SoftImpact as 8. The last line
  // shows 255 and not the 300 passed in, so the amplitude is limited before it is traced.
  EXPECT_EQ(
      EventsAfterFrame(Trace::TakeLines()),
      "\"ev\":\"haptic\",\"kind\":\"pulse\",\"type\":\"Success\",\"value\":1,\"active\":true}\n"
      "\"ev\":\"haptic\",\"kind\":\"pulse\",\"type\":\"SoftImpact\",\"value\":8,\"active\":true}\n"
      "\"ev\":\"haptic\",\"kind\":\"transient\",\"intensity\":0.5,\"sharpness\":0.25,\"active\":"
      "true}\n"
      "\"ev\":\"haptic\",\"kind\":\"vibrate\",\"milliseconds\":500,\"amplitude\":127,\"active\":"
      "true}\n"
      "\"ev\":\"haptic\",\"kind\":\"vibrate\",\"milliseconds\":1,\"amplitude\":255,\"active\":true}"
      "\n");
}

TEST_F(HapticsTest, SwitchedOffPulsesAndTapsStopButPlainVibrationsAreFelt) {
  ScopedRecordingHaptics haptics;
  Haptics::SetHapticsActive(false);
  EXPECT_FALSE(Haptics::HapticsActive());
  Trace::TakeLines();
  Haptics::HapticPulse(HapticTypes::HeavyImpact);
  Haptics::TransientTap(1, 1);
  EXPECT_TRUE(haptics.Calls().empty());
  Haptics::Vibrate(200, 255);
  EXPECT_EQ(haptics.Calls(), (std::vector<std::string>{"vibrate 200 255"}));
  const std::vector<std::string> lines = Trace::TakeLines();
  // All three calls are traced although just the vibration was played; the active field tells a
  // reader of the trace that the switch was off.
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines)
    EXPECT_NE(line.find("\"active\":false"), std::string::npos) << line;

  // Besides proving that pulses return, this leaves the shared switch on for whatever runs next.
  Haptics::SetHapticsActive(true);
  Haptics::HapticPulse(HapticTypes::Selection);
  EXPECT_EQ(haptics.Calls().back(), "pulse Selection");
}

TEST_F(HapticsTest, TypeNumbersAndNamesMatchTheLibrary) {
  // The position in the table is the expected number, so the order of the rows matters:
  // RigidImpact stands at index 7 and must convert to 7.
  const std::pair<HapticTypes, const char*> table[] = {
      {HapticTypes::Selection, "Selection"},     {HapticTypes::Success, "Success"},
      {HapticTypes::Warning, "Warning"},         {HapticTypes::Failure, "Failure"},
      {HapticTypes::LightImpact, "LightImpact"}, {HapticTypes::MediumImpact, "MediumImpact"},
      {HapticTypes::HeavyImpact, "HeavyImpact"}, {HapticTypes::RigidImpact, "RigidImpact"},
      {HapticTypes::SoftImpact, "SoftImpact"},   {HapticTypes::None, "None"}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(static_cast<int>(table[i].first), i);
    EXPECT_STREQ(HapticTypeName(table[i].first), table[i].second);
  }
  ScopedRecordingHaptics haptics;
  Haptics::HapticPulse(HapticTypes::None);  // the empty pulse is traced but never played
  // A vibration of zero length is not played either, even with a nonzero amplitude.
  Haptics::Vibrate(0, 100);
  EXPECT_TRUE(haptics.Calls().empty());
}

TEST_F(HapticsTest, WithoutABackendOrControllerCallsAreHarmless) {
  // Keeps the current backend so that it can be reinstalled at the end; until then the first pulse
  // runs with no backend at all.
  auto previous = Haptics::InstallBackend(nullptr);
  Haptics::HapticPulse(HapticTypes::Warning);
  Haptics::InstallBackend(MakeControllerRumbleHaptics());
  Haptics::HapticPulse(HapticTypes::Warning);  // no controller in the test machine: nothing
  Haptics::TransientTap(0.3f, 0.9f);
  Haptics::Vibrate(20, 60);
  Haptics::InstallBackend(std::move(previous));
  // One line comes from the pulse without a backend and three from the calls on the rumble
  // backend, so tracing does not depend on anything being played.
  EXPECT_EQ(Trace::TakeLines().size(), 4u);
}

}  // namespace
}  // namespace swell
