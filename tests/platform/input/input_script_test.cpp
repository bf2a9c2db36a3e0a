/*
 * Covers the text form of input, one JSON object per line, in both directions: parsing a script,
 * recording live input and playing a script back. InputRecorder stamps what passes through an
 * InputSystem with the time last given to SetTime, and ScriptedInput pushes each event into
 * another InputSystem once Advance reaches its time. BeginFrame then turns the pushed events into
 * the state a frame sees, so it has to follow Advance. Broken, huge or endless input must end in
 * an error text and never in a partial script.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/input/input_recorder.h"
#include "support/test_support.h"

namespace swell {
namespace {

TEST(InputScript, ParsesTouchesAndKeysSortedByTime) {
  // Comment and blank lines are skipped. The lift at 0.9 stands after an event at 1.0 and is
  // sorted before it, while the two key events at 1.0 must keep their order, or the key would stay
  // down.
  const char* text = R"(# a drag to the right, then a key tap
{"t":0.5,"touch":"down","x":270,"y":480}
{"t":0.6,"touch":"move","x":300.5,"y":480}

{"t":1.0,"key":"Space","down":true}
{"t":0.9,"touch":"up"}
{"t":1.0,"key":"Space","down":false}
)";
  std::string error;
  const auto events = ParseInputScript(text, &error);
  ASSERT_TRUE(events.has_value()) << error;
  const std::vector<TimedInputEvent> expected = {
      {0.5, TouchEvent{TouchAction::Down, {270, 480}}},
      {0.6, TouchEvent{TouchAction::Move, {300.5f, 480}}},
      {0.9, TouchEvent{TouchAction::Up, {300.5f, 480}}},  // lifts where it last was
      {1.0, KeyEvent{Key::Space, true}},
      {1.0, KeyEvent{Key::Space, false}},
  };
  EXPECT_EQ(*events, expected);
}

TEST(InputScript, WindowFocusEventsReadAndWriteTheSameLines) {
  const std::string text =
      "{\"t\":6.0,\"window\":\"focus-lost\"}\n{\"t\":9.5,\"window\":\"focus-gained\"}";
  std::string error;
  const auto events = ParseInputScript(text, &error);
  ASSERT_TRUE(events.has_value()) << error;
  const std::vector<TimedInputEvent> expected = {
      {6.0, WindowEvent{WindowAction::FocusLost}},
      {9.5, WindowEvent{WindowAction::FocusGained}},
  };
  ASSERT_EQ(*events, expected);
  // The written text must match to the letter, so a whole number of seconds keeps its decimal: 6.0
  // and not 6.
  EXPECT_EQ(FormatInputScriptLine(expected[0]) + "\n" + FormatInputScriptLine(expected[1]), text);
  // The recorder writes them as they come.
  InputSystem input;
  std::ostringstream recording;
  {
    InputRecorder recorder(input, recording);
    // Set before the push, because an event takes the time that is current when it arrives.
    recorder.SetTime(6.0);
    input.Push(WindowEvent{WindowAction::FocusLost});
  }
  EXPECT_EQ(recording.str(), "{\"t\":6.0,\"window\":\"focus-lost\"}\n");
}

struct BadLine {
  const char* text;
  const char* expectedError;
};

TEST(InputScript, RefusesBadLinesNamingTheLine) {
  const BadLine cases[] = {
      {"not json", "line 1: not a JSON object"},
      {"[1,2]", "line 1: not a JSON object"},
      {"{\"touch\":\"down\",\"x\":1,\"y\":1}", "line 1: \"t\" must be"},
      {"{\"t\":-1,\"touch\":\"down\",\"x\":1,\"y\":1}", "line 1: \"t\" must be"},
      {"{\"t\":\"soon\",\"key\":\"A\",\"down\":true}", "line 1: \"t\" must be"},
      {"\n\n{\"t\":1,\"touch\":\"tap\",\"x\":1,\"y\":1}", "line 3: \"touch\" must be"},
      {"{\"t\":1,\"touch\":\"down\",\"x\":1}", "line 1: touch needs numbers"},
      {"{\"t\":1,\"touch\":\"move\"}", "line 1: touch needs numbers"},
      {"{\"t\":1,\"touch\":\"down\",\"x\":\"1\",\"y\":1}", "line 1: touch needs numbers"},
      {"{\"t\":1,\"key\":\"Spacebar\",\"down\":true}", "line 1: unknown key \"Spacebar\""},
      {"{\"t\":1,\"key\":\"Space\"}", "line 1: key events need"},
      {"{\"t\":1,\"key\":\"Space\",\"down\":1}", "line 1: key events need"},
      {"{\"t\":1}", "line 1: each line needs exactly one"},
      {"{\"t\":1,\"key\":\"A\",\"down\":true,\"touch\":\"up\"}",
       "line 1: each line needs exactly one"},
      {"{\"t\":1,\"key\":\"A\",\"dwn\":true}", "line 1: unknown field \"dwn\""},
      {"{\"t\":1,\"touch\":\"down\",\"x\":1,\"y\":2}\n{\"t\":2,\"touch\":\"move\",\"x\":1e300,"
       "\"y\":2}",
       "line 2: \"x\" and \"y\" are too large"},
      {"{\"t\":1,\"touch\":\"down\",\"x\":1,\"y\":-1e39}", "line 1: \"x\" and \"y\" are too large"},
      {"{\"t\":1,\"window\":\"minimised\"}", "line 1: \"window\" must be"},
      {"{\"t\":1,\"window\":true}", "line 1: \"window\" must be"},
      {"{\"t\":1,\"window\":\"focus-lost\",\"key\":\"A\"}", "line 1: window events carry only"},
  };
  for (const BadLine& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, &error).has_value()) << c.text;
    // Matches only the beginning of the message, so each case has to name the right line but not
    // the full wording.
    EXPECT_EQ(error.rfind(c.expectedError, 0), 0u) << c.text << " gave: " << error;
  }
}

// An endless stream: `unit` over and over, as /dev/urandom or /dev/zero would give.
class EndlessBuffer : public std::streambuf {
 public:
  // The unit needs at least one character, since underflow hands out the first one. The read
  // pointers point into unit_, which therefore must not change afterwards.
  explicit EndlessBuffer(std::string unit) : unit_(std::move(unit)) {
    setg(unit_.data(), unit_.data(), unit_.data() + unit_.size());
  }

 protected:
  // Called when the unit has been read to its end. It goes back to the start and never reports end
  // of file, so a reader has to stop by its own limits.
  int_type underflow() override {
    setg(unit_.data(), unit_.data(), unit_.data() + unit_.size());
    return traits_type::to_int_type(unit_[0]);
  }

 private:
  std::string unit_;
};

TEST(InputScript, EndlessOrHugeStreamsStopWithAReason) {
  // Each unit runs into a different stop: a bad first line, a line that never ends, valid comment
  // lines that only the total size can halt, and a bad second line after a good first one. The
  // zero byte is built with a count because a plain literal would give an empty string.
  const struct {
    std::string unit;
    const char* expectedError;
  } cases[] = {
      {"\x93\x01garbage\n", "line 1: not a JSON object"},
      {std::string(1, '\0'), "line 1: longer than 4096 bytes"},
      {"# a comment that never ends in an event\n", "larger than 16 MiB"},
      {"{\"t\":1,\"key\":\"A\",\"down\":true}\n{\"t\":2,\"key\":\"A\",\"dwn\":true}\n",
       "line 2: unknown field"},
  };
  for (const auto& c : cases) {
    EndlessBuffer buffer(c.unit);
    std::istream in(&buffer);
    std::string error;
    // Returning at all is part of the check, as a reader without limits would loop here.
    EXPECT_FALSE(ReadInputScript(in, &error).has_value());
    EXPECT_EQ(error.rfind(c.expectedError, 0), 0u) << error;
  }
}

TEST(InputScript, AFolderIsNotAScript) {
  testing::TempDir dir;
  std::string error;
  // Opening a folder for reading can succeed on Linux and fail only at the first read, so it needs
  // a message of its own.
  EXPECT_FALSE(ScriptedInput::Load(dir.Path(), &error).has_value());
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(InputScript, RecordingReplaysToTheSameFrames) {
  // Record a session as a window would produce it, replay it, compare frame by frame.
  InputSystem live;
  std::ostringstream recording;
  std::vector<std::pair<TouchPhase, Vec2>> liveFrames;
  std::vector<bool> liveKeys;
  {
    // The recorder lives only in this block, so recording has ended before its text is parsed
    // below.
    InputRecorder recorder(live, recording);
    const double dt = 1.0 / 60;
    for (int frame = 0; frame < 12; ++frame) {
      // Comes before the frame's input, so an event carries the start time of the frame that shows
      // it.
      recorder.SetTime(frame * dt);
      if (frame == 1) live.TouchDown({100.25f, 200});
      // Steps of 13.3 give positions with no short exact form. They are compared with == later, so
      // the text must bring back the same float.
      if (frame >= 2 && frame <= 5) live.TouchMove({100.25f + frame * 13.3f, 201});
      if (frame == 4) live.KeyDown(Key::LeftShift);
      // The finger lifts at x = 170 and not at the last move's 166.75, and the replay has to
      // report the same positions as the live run.
      if (frame == 7) {
        live.TouchUp({170, 201});
        live.KeyUp(Key::LeftShift);
      }
      live.BeginFrame();
      liveFrames.emplace_back(live.GetTouchPhase(), live.GetTouchPosition());
      liveKeys.push_back(live.GetKey(Key::LeftShift));
    }
  }
  std::string error;
  auto events = ParseInputScript(recording.str(), &error);
  ASSERT_TRUE(events.has_value()) << error << "\n" << recording.str();
  ScriptedInput script(std::move(*events));
  InputSystem replay;
  for (int frame = 0; frame < 12; ++frame) {
    // The same frame times as in the recording. If the text rounded an event's time up, the event
    // would miss its frame and appear one later.
    script.Advance(frame * (1.0 / 60), replay);
    replay.BeginFrame();
    EXPECT_EQ(replay.GetTouchPhase(), liveFrames[frame].first) << "frame " << frame;
    EXPECT_EQ(replay.GetTouchPosition(), liveFrames[frame].second) << "frame " << frame;
    EXPECT_EQ(replay.GetKey(Key::LeftShift), liveKeys[frame]) << "frame " << frame;
  }
  // True only when every recorded event has been pushed, so none was left waiting past the last
  // frame.
  EXPECT_TRUE(script.Finished());
}

TEST(InputScript, ScriptedInputPushesEventsWhenTheirTimeComes) {
  testing::TempDir dir;
  {
    std::ofstream file(dir.File("drag.jsonl"));
    file << "{\"t\":0.25,\"touch\":\"down\",\"x\":10,\"y\":10}\n"
            "{\"t\":0.5,\"touch\":\"move\",\"x\":60,\"y\":10}\n"
            "{\"t\":0.75,\"touch\":\"up\",\"x\":60,\"y\":10}\n";
  }
  std::string error;
  auto script = ScriptedInput::Load(dir.File("drag.jsonl"), &error);
  ASSERT_TRUE(script.has_value()) << error;
  // The duration is the time of the last event, not the span from the first, which would be 0.5.
  EXPECT_DOUBLE_EQ(script->Duration(), 0.75);
  InputSystem input;
  // The times fall on and between events. At 0.3 nothing new is due, so the finger rests; at 1.0
  // the lift from 0.75 is overdue and is still delivered, and one frame later the touch is gone.
  const std::pair<double, TouchPhase> frames[] = {
      {0.0, TouchPhase::None},  {0.25, TouchPhase::Began},     {0.3, TouchPhase::Stationary},
      {0.5, TouchPhase::Moved}, {0.7, TouchPhase::Stationary}, {1.0, TouchPhase::Ended},
      {1.1, TouchPhase::None}};
  for (auto [time, phase] : frames) {
    // Pushes what is due since the previous call, so times have to be passed in rising order.
    script->Advance(time, input);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouchPhase(), phase) << "at " << time;
  }
  EXPECT_TRUE(script->Finished());

  EXPECT_FALSE(ScriptedInput::Load(dir.File("missing.jsonl"), &error).has_value());
  // The message names the file, so a mistyped path can be recognised from the error alone.
  EXPECT_NE(error.find("missing.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace swell
