// The steering hint through the real flow, with a tiny driver on the touch
// input: a run that taps to start and never steers gets the hint at GO on a
// first level and after two knock-downs on a later one; a sideways drag hides it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "scripted_run.h"
#include "support/test_support.h"

namespace swell {
namespace {

const std::string kTapToPlay = R"({"t":0.5,"touch":"down","x":270,"y":480}
{"t":0.6,"touch":"up","x":270,"y":480}
)";
// Starts at 5 s at the middle, slides 60 pixels right, lifts.
const std::string kDragAtFive = R"({"t":5.0,"touch":"down","x":270,"y":300}
{"t":5.1,"touch":"move","x":300,"y":300}
{"t":5.2,"touch":"move","x":330,"y":300}
{"t":5.3,"touch":"up","x":330,"y":300}
)";

struct Seen {
  std::vector<std::string> hints;  // "show" or "hide", in order
  int knocksBeforeFirstShow = 0;
  bool shownAtStart = false;
};

Seen RunLevel(int storedLevel, const std::string& script, double seconds) {
  testing::TempDir data;
  {
    auto store = KeyValueStore::OpenFile(data.Path().string());
    store->SetInt("Level", storedLevel);
    store->Flush();
  }
  testing::RunScripted(data, script, seconds);
  Seen seen;
  std::string startFrame;
  std::ifstream trace(data.File("trace.jsonl"));
  for (std::string line; std::getline(trace, line);) {
    const std::string frame = line.substr(0, line.find(','));
    if (line.find(R"("ev":"state.start")") != std::string::npos) startFrame = frame;
    if (line.find(R"("runner":"Player")") != std::string::npos &&
        line.find(R"("result":"knocked")") != std::string::npos && seen.hints.empty()) {
      ++seen.knocksBeforeFirstShow;
    }
    if (line.find(R"("ev":"hint","kind":"steer")") == std::string::npos) continue;
    const bool show = line.find(R"("show":true)") != std::string::npos;
    if (show && seen.hints.empty()) seen.shownAtStart = frame == startFrame;
    seen.hints.push_back(show ? "show" : "hide");
  }
  return seen;
}

TEST(SteerHint, AHandsFreeRunIsShownTheHintAndADragHidesIt) {
  struct Case {
    const char* name;
    int storedLevel;
    std::string script;
    double seconds;
    std::vector<std::string> hints;
    bool atStart;
    int knocks;
  };
  const Case cases[] = {
      {"first level, never steered", 0, kTapToPlay, 8, {"show"}, true, 0},
      {"second level, one drag", 1, kTapToPlay + kDragAtFive, 8, {"show", "hide"}, true, 0},
      {"fifth level, never steered: after two knock-downs", 4, kTapToPlay, 14, {"show"}, false, 2},
      {"third level: no hint at GO", 2, kTapToPlay, 4, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = RunLevel(c.storedLevel, c.script, c.seconds);
    EXPECT_EQ(seen.hints, c.hints);
    EXPECT_EQ(seen.shownAtStart, c.atStart);
    EXPECT_EQ(seen.knocksBeforeFirstShow, c.knocks);
  }
}

}  // namespace
}  // namespace swell
