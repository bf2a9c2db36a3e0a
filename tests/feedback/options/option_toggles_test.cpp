/*
 * Checks that the sound and vibration options agree with their switch, its picture, the setting
 * they control and the trace, at start-up and after each change. Sound takes its state from the
 * store and writes it back there, while vibration takes it from the haptics library and stores
 * nothing. Each test builds a scene with one switch and one option component, lets a frame run,
 * and then drives the switch through SetIsOn. What is stored or set in the library must be in
 * place before the scene is built, because the options read it as they start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "feedback/feedback_types.h"
#include "feedback/options/audio_option_toggle.h"
#include "feedback/options/vibration_option_toggle.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/device/recording_haptics.h"
#include "platform/store/current_store.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// A switch with on/off pictures and the option component under test.
std::string OptionScene(const std::string& option, bool authoredOn) {
  // The switch object carries both the Toggle and the component that swaps the pictures, and the
  // option sits on an object of its own, tied to the switch only by reference. The authored isOn
  // value is a parameter so that a test can make it contradict the real setting.
  return R"({"objects": [
    {"name": "Switch", "id": "switch", "components": [
      {"type": "Toggle", "fields": {"isOn": )" +
         std::string(authoredOn ? "true" : "false") + R"(}},
      {"type": "OptionToggleImage", "fields": {"toggle": {"ref": "switch"}, "on": {"ref": "on"}, "off": {"ref": "off"}}}],
     "children": [
      {"name": "On", "id": "on", "components": [{"type": "Image"}]},
      {"name": "Off", "id": "off", "components": [{"type": "Image"}]}]},
    {"name": "Option", "components": [{"type": ")" +
         option + R"(", "fields": {"toggle": {"ref": "switch"}}}]}]})";
}

class OptionToggleTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFeedbackTypes();
    RegisterUiTypes();
    InstallAudio(engine(), /*headless=*/true);
    Trace::OpenMemory();
  }
  void TearDown() override {
    Trace::Close();
    EngineTest::TearDown();
  }
  Toggle* Build(const std::string& option, bool authoredOn) {
    Scene& scene = LoadScene(OptionScene(option, authoredOn));
    // The frame lets the components start, so the switch handed back already shows the real
    // setting and not the authored one.
    engine().Frame();
    on_ = Find(scene, "On");
    off_ = Find(scene, "Off");
    return Find(scene, "Switch")->GetComponent<Toggle>();
  }
  // Which picture shows: "on", "off", or "both"/"none" when they disagree.
  std::string Picture() const {
    const bool on = on_->activeSelf(), off = off_->activeSelf();
    return on && !off ? "on" : off && !on ? "off" : on ? "both" : "none";
  }
  std::vector<std::string> TraceOf(const std::string& event) {
    std::vector<std::string> out;
    // Taking the lines also removes them, so a second call reports only what was traced since the
    // first. The kept part runs from the "on" field to the end of the line, which is why the
    // expected strings end in a closing brace. A matching line without that field would make
    // substr throw.
    for (const std::string& line : Trace::TakeLines()) {
      if (line.find("\"ev\":\"" + event + "\"") != std::string::npos)
        out.push_back(line.substr(line.find("\"on\":")));
    }
    return out;
  }

  ScopedStore store_;
  GameObject* on_ = nullptr;
  GameObject* off_ = nullptr;
};

struct StoredSound {
  const char* what;
  std::optional<StoreValue> stored;
  bool on;
  bool warns;
};

TEST_F(OptionToggleTest, TheStoredSoundOptionSetsSwitchPictureAndVolumeBeforeAnyTouch) {
  // Only the integer 1 counts as on. A float 1 has the wrong type and 2 is out of range, so both
  // read as off with a warning, whereas a missing key means on without one.
  const StoredSound cases[] = {
      {"first launch", std::nullopt, true, false},
      {"stored 1", StoreValue(int32_t{1}), true, false},
      {"stored 0", StoreValue(int32_t{0}), false, false},
      {"stored 2", StoreValue(int32_t{2}), false, true},
      {"stored float 1", StoreValue(1.0f), false, true},
      {"stored text", StoreValue(std::string("on")), false, true},
  };
  for (const StoredSound& c : cases) {
    // The store lives as long as the fixture, so the value left by the previous row has to go, or
    // the "first launch" row would not be one.
    store_.Get().DeleteAll();
    if (c.stored) store_.Get().Set(AudioOptionToggle::KEY, *c.stored);
    LogCapture log;
    // The switch is authored opposite to the expected state, so a row cannot pass just because the
    // option left the switch alone.
    Toggle* toggle = Build("AudioOptionToggle", /*authoredOn=*/!c.on);
    EXPECT_EQ(toggle->isOn(), c.on) << c.what;
    EXPECT_EQ(Picture(), c.on ? "on" : "off") << c.what;
    EXPECT_EQ(AudioListener::volume(), c.on ? 1.0f : 0.0f) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0) << c.what;
    // Start-up stores only on the first launch; a damaged value is left as it is.
    const StoreValue expected = c.stored ? *c.stored : StoreValue(int32_t{1});
    EXPECT_EQ(store_.Get().Find(AudioOptionToggle::KEY), expected) << c.what;
    EXPECT_EQ(TraceOf("option.sound"),
              (std::vector<std::string>{c.on ? "\"on\":true}" : "\"on\":false}"}))
        << c.what;
    engine().scenes().UnloadAllNow();
  }
}

TEST_F(OptionToggleTest, SwitchingSoundStoresOneOrZeroAndMutesAtOnce) {
  // A stored 2 makes the switch start as off, so turning it on below is a real change and must
  // replace the bad value with 1.
  store_.Get().SetInt(AudioOptionToggle::KEY, 2);
  LogCapture quiet;
  Toggle* toggle = Build("AudioOptionToggle", true);
  ASSERT_FALSE(toggle->isOn());
  toggle->SetIsOn(true);
  EXPECT_EQ(store_.Get().Find(AudioOptionToggle::KEY), StoreValue(int32_t{1}));
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(Picture(), "on");
  toggle->SetIsOn(false);
  EXPECT_EQ(store_.Get().Find(AudioOptionToggle::KEY), StoreValue(int32_t{0}));
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(Picture(), "off");
  // Nothing may still be waiting to be written once the switch has been flipped.
  EXPECT_EQ(store_.Get().PendingChangeCount(), 0u);
}

TEST_F(OptionToggleTest, VibrationSwitchConfirmsWithAPulseOnlyWhenSwitchedOn) {
  ScopedRecordingHaptics haptics;
  Toggle* toggle = Build("VibrationOptionToggle", true);
  EXPECT_TRUE(haptics.Calls().empty());
  toggle->SetIsOn(false);
  EXPECT_FALSE(Haptics::HapticsActive());
  EXPECT_TRUE(haptics.Calls().empty());
  toggle->SetIsOn(true);
  EXPECT_TRUE(Haptics::HapticsActive());
  EXPECT_EQ(haptics.Calls(), (std::vector<std::string>{"pulse Success"}));
  // Just two lines are expected, one for each flip: unlike the sound option, this one traces
  // nothing at start-up.
  EXPECT_EQ(TraceOf("option.vibration"),
            (std::vector<std::string>{"\"on\":false}", "\"on\":true}"}));
  EXPECT_TRUE(store_.Get().Entries().empty());
}

TEST_F(OptionToggleTest, VibrationSwitchShowsTheLibrarysStateOnTheNextScreenAndStoresNothing) {
  ScopedRecordingHaptics haptics;
  // The library is switched off before the scene exists, against an authored switch that is on.
  // The checks below show that the library wins and that the authored state does not flow back
  // into it.
  Haptics::SetHapticsActive(false);
  Toggle* toggle = Build("VibrationOptionToggle", /*authoredOn=*/true);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(Picture(), "off");
  EXPECT_FALSE(Haptics::HapticsActive());
  EXPECT_TRUE(haptics.Calls().empty());
  EXPECT_TRUE(store_.Get().Entries().empty());
}

}  // namespace
}  // namespace swell
