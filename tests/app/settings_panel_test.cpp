// The title screen's settings through the command line, tapped like a person:
// the gear opens the window, the switches change and are remembered, taps on
// the window never start the race, and the sound choice survives a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/web_address.h"
#include "platform/store/key_value_store.h"
#include "scripted_run.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Taps at screen pixels (540 x 960, origin bottom-left), one every half second.
std::string Taps(const std::vector<std::pair<int, int>>& points) {
  std::string script;
  double t = 0.5;
  for (const auto& [x, y] : points) {
    const std::string at = R"(,"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}\n";
    script += R"({"t":)" + std::to_string(t) + R"(,"touch":"down")" + at;
    script += R"({"t":)" + std::to_string(t + 0.1) + R"(,"touch":"up")" + at;
    t += 0.5;
  }
  return script;
}

// The events of one headless run fed by `script`, for `seconds`.
std::vector<std::string> EventsOfRun(const testing::TempDir& data, const std::string& script,
                                     double seconds) {
  testing::RunScripted(data, script, seconds);
  std::vector<std::string> events;
  std::ifstream trace(data.File("trace.jsonl"));
  for (std::string line; std::getline(trace, line);) {
    for (const char* ev : {"option.sound", "option.vibration", "state.ready", "web.open"}) {
      if (line.find(std::string(R"("ev":")") + ev + '"') != std::string::npos) {
        const auto fields = line.find(',', line.find(R"("ev":)"));
        events.push_back(fields == std::string::npos
                             ? std::string(ev)
                             : ev + line.substr(fields, line.size() - fields - 1));
      }
    }
  }
  return events;
}

constexpr std::pair<int, int> kGear{52, 840}, kSound{380, 590}, kVibration{380, 500},
    kPrivacy{270, 400}, kCardBlank{100, 320}, kShade{270, 120}, kTitle{270, 480};

// Keeps the addresses the game asks to open instead of starting a browser.
class RecordingLauncher final : public WebLauncher {
 public:
  explicit RecordingLauncher(std::vector<std::string>& opened) : opened_(opened) {}
  bool Launch(const std::vector<std::string>& argv) override {
    opened_.push_back(argv.back());
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

TEST(SettingsPanel, TheSwitchesChangeAndOnlyTheSoundChoiceOutlivesTheGame) {
  testing::TempDir data;
  std::vector<std::string> opened;
  auto previous = InstallWebLauncher(std::make_unique<RecordingLauncher>(opened));
  EXPECT_EQ(EventsOfRun(data, Taps({kGear, kSound, kVibration, kCardBlank, kShade}), 4),
            (std::vector<std::string>{R"(option.sound,"on":true)", R"(option.sound,"on":false)",
                                      R"(option.vibration,"on":false)"}));
  auto store = KeyValueStore::OpenFile(data.Path().string());
  EXPECT_EQ(store->Find("AudioOption"), StoreValue(int32_t{0}));
  store.reset();
  // Restarted: sound is off from the first frame; the closed window lets the title's tap through.
  EXPECT_EQ(EventsOfRun(data, Taps({kGear, kPrivacy, kShade, kTitle}), 3),
            (std::vector<std::string>{
                R"(option.sound,"on":false)",
                R"(web.open,"address":"https://swellsprint.example.com/privacy","opened":true)",
                "state.ready"}));
  EXPECT_EQ(opened, std::vector<std::string>{"https://swellsprint.example.com/privacy"});
  InstallWebLauncher(std::move(previous));
}

}  // namespace
}  // namespace swell
