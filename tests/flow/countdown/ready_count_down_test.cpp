/*
 * Checks the countdown before a start: the numbers, the closing word, their sounds, the event at
 * the end and the switching off of its object. Build loads a scene and attaches a listener, Run
 * steps the engine and records each frame, and the result is compared as one whole timeline. Label
 * text is read directly, while sounds are picked out of the in-memory trace, which therefore has
 * to be open before the scene loads. Frame numbers carry on from one Run to the next, so a test
 * can act in between and still compare a single timeline.
 */
#include "flow/countdown/ready_count_down.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flow/flow_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// Frames are 1/64 s, so the default interval of 0.5 s is 32 frames.
constexpr int kInterval = 32;

// What one count did, frame by frame (frame 0 is the moment the scene loaded).
struct Timeline {
  std::vector<std::pair<int, std::string>> texts;   // the label's text whenever it changed
  std::vector<std::pair<int, std::string>> sounds;  // clips started
  std::vector<int> events;                          // frames in which Event ran
  bool operator==(const Timeline&) const = default;
};

// The test library uses this to print both timelines when they differ; without it a failure would
// be hard to read.
std::ostream& operator<<(std::ostream& os, const Timeline& t) {
  os << "texts";
  for (const auto& [f, s] : t.texts) os << " " << f << ":'" << s << "'";
  os << "; sounds";
  for (const auto& [f, s] : t.sounds) os << " " << f << ":" << s;
  os << "; events";
  for (int f : t.events) os << " " << f;
  return os;
}

class CountDown : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterFlowTypes();
    InstallTweens(engine());
    InstallAudio(engine(), /*headless=*/true);
    Trace::OpenMemory();
  }
  void TearDown() override {
    Trace::Close();
    EngineTest::TearDown();
  }

  // A label, the two sounds and the countdown with `fields` added to its
  // references. The countdown's Event is watched from code.
  ReadyCountDown& Build(const std::string& fields, bool withSounds = true) {
    // Both optional parts bring their own leading comma, because they are spliced in behind the
    // text reference; empty ones leave the JSON valid.
    const std::string sounds =
        withSounds ? R"(, "countDownSE": {"ref": "tick"}, "goSE": {"ref": "go"})" : "";
    Scene& scene = LoadScene(R"({"objects": [
      {"name": "Label", "id": "label", "components": [{"type": "RectTransform"}, {"type": "RichText"}]},
      {"name": "Tick", "id": "tick", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/countdown"}}}]},
      {"name": "Go", "id": "go", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/go"}}}]},
      {"name": "Count", "components": [{"type": "ReadyCountDown", "fields": {"text": {"ref": "label"})" +
                             sounds + (fields.empty() ? "" : ", " + fields) + "}}]}]}");
    label_ = Find(scene, "Label")->GetComponent<RichText>();
    ReadyCountDown& count = *Find(scene, "Count")->GetComponent<ReadyCountDown>();
    // The listener reads frame_ when it runs, and Run raises that number before each engine frame,
    // so the event is booked under the frame in which it fires.
    count.Event.AddListener([this, &count] {
      timeline_.events.push_back(frame_);
      // The label is emptied first and the object switched off after the list.
      EXPECT_EQ(label_->text(), "");
      EXPECT_TRUE(count.gameObject().activeSelf());
    });
    return count;
  }

  // Records what happened at frame 0 (the load and any calls made since),
  // then runs `frames` frames recording each one.
  Timeline Run(int frames) {
    Record();
    for (int i = 0; i < frames; ++i) {
      ++frame_;
      engine().Frame();
      Record();
    }
    return timeline_;
  }

  void Record() {
    const std::string& text = label_->text();
    // Only changes are stored, and only the text at the end of a frame is seen. A label emptied
    // and refilled between two recordings would show just the new text.
    if (timeline_.texts.empty() || timeline_.texts.back().second != text) {
      timeline_.texts.emplace_back(frame_, text);
    }
    // Lines are used up as they are taken, so each sound is booked once, in the frame in which it
    // started.
    for (const std::string& line : Trace::TakeLines()) {
      if (line.find(R"("ev":"audio.play")") == std::string::npos) continue;
      for (const char* clip : {"countdown", "go"}) {
        // The quotes around the name make it match in full and not as part of a longer clip name.
        if (line.find(std::string(R"("clip":")") + clip + "\"") != std::string::npos) {
          timeline_.sounds.emplace_back(frame_, clip);
        }
      }
    }
  }

  RichText* label_ = nullptr;
  Timeline timeline_;
  int frame_ = 0;
};

TEST_F(CountDown, CountsThreeTwoOneGoThenFiresAndSwitchesOff) {
  ReadyCountDown& count = Build("");
  // Each number and the closing word last one interval of 32 frames, so three numbers and "GO" end
  // at 4 x 32 = 128, where the label is emptied and the event runs.
  const Timeline expected{{{0, "3"}, {32, "2"}, {64, "1"}, {96, "GO"}, {128, ""}},
                          {{0, "countdown"}, {32, "countdown"}, {64, "countdown"}, {96, "go"}},
                          {128}};
  // Running one interval past the end would expose a second event or a stray sound.
  EXPECT_EQ(Run(160), expected);
  EXPECT_FALSE(count.gameObject().activeSelf());
}

TEST_F(CountDown, EachNumberPopsInAtTheAppealSizeAndShrinksBackToOne) {
  Build(R"("appealTextSize": 3)");
  const Transform& t = label_->transform();
  const struct {
    int frame;
    float scale;
  } samples[] = {
      {0, 3.0f},  {16, 1.5f},   // half way with the default ease (OutQuad): 3 - 2 x 0.75
      {32, 3.0f},               // "2" pops in again
      {48, 1.5f}, {128, 1.0f},  // the last shrink ends exactly at 1
  };
  int frame = 0;
  for (const auto& s : samples) {
    // Samples hold absolute frames, so only the distance from the previous one is run; the first
    // runs none and sees the size right after the load.
    engine().RunFrames(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(t.localScale().x, s.scale, 1e-5f) << "frame " << s.frame;
    // Comparing with a vector filled from x alone shows that all three axes scale alike.
    EXPECT_EQ(t.localScale(), Vec3(t.localScale().x)) << "uniform at frame " << s.frame;
  }
}

TEST_F(CountDown, VariantsOfTheCount) {
  // Each row pairs its scene fields with a full timeline. Half time scale doubles an interval to
  // 64 frames, so the end moves from 128 to 256. Play(5) needs five numbers and the word, 6 x 32 =
  // 192.
  const struct {
    const char* name;
    std::string fields;
    bool withSounds;
    float timeScale;
    std::function<void(ReadyCountDown&)> before;  // calls made right after the load
    Timeline expected;
  } cases[] = {
      {"count 0 says the word at once",
       R"("count": 0)",
       true,
       1.0f,
       nullptr,
       {{{0, "GO"}, {32, ""}}, {{0, "go"}}, {32}}},
      {"no sounds assigned: silent",
       "",
       false,
       1.0f,
       nullptr,
       {{{0, "3"}, {32, "2"}, {64, "1"}, {96, "GO"}, {128, ""}}, {}, {128}}},
      {"half time scale stretches it to 4 s",
       "",
       true,
       0.5f,
       nullptr,
       {{{0, "3"}, {64, "2"}, {128, "1"}, {192, "GO"}, {256, ""}},
        {{0, "countdown"}, {64, "countdown"}, {128, "countdown"}, {192, "go"}},
        {256}}},
      {"Play(5) from a scene call",
       R"("playOnAwake": false, "zeroText": "START")",
       true,
       1.0f,
       [](ReadyCountDown& c) { c.Play(5); },
       {{{0, "5"}, {32, "4"}, {64, "3"}, {96, "2"}, {128, "1"}, {160, "START"}, {192, ""}},
        {{0, "countdown"},
         {32, "countdown"},
         {64, "countdown"},
         {96, "countdown"},
         {128, "countdown"},
         {160, "go"}},
        {192}}},
      {"not playing on awake and never played",
       R"("playOnAwake": false)",
       true,
       1.0f,
       nullptr,
       {{{0, ""}}, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test library runs these once per test, so they are called by hand to give each row a
    // fresh engine and trace. The order leaves one open setup at the end for the library's own
    // TearDown.
    TearDown();
    SetUp();
    // The fixture object itself lives on across rows, so what it recorded has to be cleared
    // separately.
    timeline_ = {};
    frame_ = 0;
    Time::SetTimeScale(c.timeScale);
    ReadyCountDown& count = Build(c.fields, c.withSounds);
    if (c.before) c.before(count);
    // The slowest row ends at frame 256, so 260 frames cover every row.
    EXPECT_EQ(Run(260), c.expected);
    if (c.before) {
      EXPECT_EQ(count.count, 3) << "Play(n) leaves the field as authored";
    }
    // The object switches itself off only after the event has run; a count that was never played
    // leaves it active.
    EXPECT_EQ(count.gameObject().activeSelf(), c.expected.events.empty());
  }
}

TEST_F(CountDown, EnablingTheObjectAgainRunsAFreshCount) {
  ReadyCountDown& count = Build(R"("count": 1)");
  // A count of 1 takes one interval for the number and one for the word, so it has just ended at
  // frame 64.
  Run(2 * kInterval);
  ASSERT_FALSE(count.gameObject().activeSelf());
  count.gameObject().SetActive(true);
  // Frame 64 appears twice on purpose: the first Run records the emptied label there, and the
  // second Run begins by recording the "1" that enabling the object put up before any new frame
  // ran.
  const Timeline expected{{{0, "1"}, {32, "GO"}, {64, ""}, {64, "1"}, {96, "GO"}, {128, ""}},
                          {{0, "countdown"}, {32, "go"}, {64, "countdown"}, {96, "go"}},
                          {64, 128}};
  EXPECT_EQ(Run(2 * kInterval + 10), expected);
}

TEST_F(CountDown, NegativeCountIsTakenAsZeroInsteadOfCountingForever) {
  // Capturing starts before the scene is built, since the count begins during the load and may
  // warn there.
  LogCapture log;
  ReadyCountDown& count = Build(R"("count": -2)");
  const Timeline expected{{{0, "GO"}, {32, ""}}, {{0, "go"}}, {32}};
  EXPECT_EQ(Run(40), expected);
  EXPECT_FALSE(count.gameObject().activeSelf());
  bool warned = false;
  // Any warning satisfies this check; its wording is left open.
  for (const auto& line : log.Lines()) warned = warned || line.level == LogLevel::Warning;
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace swell
