/*
 * Checks the JSON parser for animator controllers first on text alone, then through a library that
 * turns a bare name into a file in the animations folder. Two helpers wrap a fragment in an
 * otherwise valid document, so the fault sits at a known index and the reported JSON path can be
 * compared exactly. Errors have the form file, path, message, joined by a colon and a space. The
 * library passes the parser's error on, keeps the latest one and also logs it.
 */
#include "platform/anim/controller_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "support/test_support.h"

namespace swell {
namespace {

// True when a line of that level contains `fragment`.
bool Logged(const LogCapture& log, LogLevel level, const std::string& fragment) {
  for (const LogLine& line : log.Lines()) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// The valid "Ok" state comes first, so the state under test sits at /states/1. It also supplies
// the name that the duplicate case collides with.
std::string WithState(const std::string& state) {
  return R"({ "states": [ { "name": "Ok", "clip": { "duration": 1, "curves": [] } }, )" + state +
         " ] }";
}

// The curve under test becomes /states/1/clip/curves/0. Text with a comma between two objects
// gives two curves, which is how the repeated curve gets index 1.
std::string WithCurve(const std::string& curve) {
  return WithState(R"({ "name": "S", "clip": { "duration": 1, "curves": [ )" + curve + " ] } }");
}

struct BrokenCase {
  const char* label;
  std::string text;
  std::string path;      // the JSON path the message must name
  std::string expected;  // and part of what it says was expected
};

TEST(ControllerLoader, BrokenInputNamesFileJsonPathAndExpectation) {
  // Text that cannot be read as JSON at all is reported at "/", since there is no element to point
  // to; 1e400 belongs here because it exceeds the largest double, about 1.8e308. The unknown root
  // key case has an empty state list too, yet expects /stats, so unknown keys are looked for
  // before the states. Equal key times, 0.5 and 0.5, count as out of order: times must strictly
  // increase.
  const BrokenCase cases[] = {
      {"not json", "{ \"states\": [", "/", "expected valid JSON"},
      {"not utf-8", "{ \"states\": \"\xff\xfe\" }", "/", "expected valid JSON"},
      {"number out of range",
       WithState(R"({ "name": "S", "clip": { "duration": 1e400, "curves": [] } })"), "/",
       "numbers in range"},
      {"root not object", "[1, 2]", "/", "expected an object"},
      {"no states", "{}", "/states", "non-empty array of states"},
      {"empty states", R"({ "states": [] })", "/states", "non-empty array"},
      {"unknown root key", R"({ "states": [], "stats": 1 })", "/stats", "unknown key"},
      {"state not object", WithState("7"), "/states/1", "expected an object"},
      {"state without name", WithState(R"({ "clip": { "duration": 1, "curves": [] } })"),
       "/states/1/name", "non-empty name"},
      {"duplicate state", WithState(R"({ "name": "Ok", "clip": { "duration": 1, "curves": [] } })"),
       "/states/1/name", "not used before"},
      {"negative speed",
       WithState(R"({ "name": "S", "speed": -1, "clip": { "duration": 1, "curves": [] } })"),
       "/states/1/speed", "speed of 0 or more"},
      {"missing clip", WithState(R"({ "name": "S" })"), "/states/1/clip", "clip object"},
      {"zero duration", WithState(R"({ "name": "S", "clip": { "duration": 0, "curves": [] } })"),
       "/states/1/clip/duration", "greater than 0"},
      {"text duration", WithState(R"({ "name": "S", "clip": { "duration": "1", "curves": [] } })"),
       "/states/1/clip/duration", "duration in seconds"},
      {"loop not bool",
       WithState(R"({ "name": "S", "clip": { "duration": 1, "loop": 1, "curves": [] } })"),
       "/states/1/clip/loop", "true or false"},
      {"misspelt clip key", WithState(R"({ "name": "S", "clip": { "duration": 1, "curvs": [] } })"),
       "/states/1/clip/curvs", "unknown key"},
      {"keys not array", WithCurve(R"({ "bone": "hip", "channel": "rotation", "keys": 3 })"),
       "/states/1/clip/curves/0/keys", "expected an array of [t, x, y, z]"},
      {"key too short",
       WithCurve(R"({ "bone": "hip", "channel": "rotation", "keys": [[0, 1, 2, 3], [1, 2]] })"),
       "/states/1/clip/curves/0/keys/1", "[t, x, y, z] of four numbers"},
      {"key not numbers",
       WithCurve(R"({ "bone": "hip", "channel": "rotation", "keys": [[0, "a", 2, 3]] })"),
       "/states/1/clip/curves/0/keys/0", "four numbers"},
      {"key after the end",
       WithCurve(R"({ "bone": "hip", "channel": "position", "keys": [[2, 0, 0, 0]] })"),
       "/states/1/clip/curves/0/keys/0", "between 0 and the clip duration 1"},
      {"keys out of order",
       WithCurve(
           R"({ "bone": "hip", "channel": "scale", "keys": [[0.5, 1, 1, 1], [0.5, 1, 1, 1]] })"),
       "/states/1/clip/curves/0/keys/1", "later than the one before"},
      {"bad channel",
       WithCurve(R"({ "bone": "hip", "channel": "colour", "keys": [[0, 0, 0, 0]] })"),
       "/states/1/clip/curves/0/channel", "got \"colour\""},
      {"no bone", WithCurve(R"({ "channel": "rotation", "keys": [[0, 0, 0, 0]] })"),
       "/states/1/clip/curves/0/bone", "non-empty name"},
      {"curve twice", WithCurve(R"({ "bone": "hip", "channel": "rotation", "keys": [[0, 0, 0, 0]] },
                    { "bone": "hip", "channel": "rotation", "keys": [[0, 0, 0, 0]] })"),
       "/states/1/clip/curves/1", "one rotation curve per bone"},
      {"unknown default", R"({ "defaultState": "Fly", "states": [
         { "name": "Ok", "clip": { "duration": 1, "curves": [] } } ] })",
       "/defaultState", "got \"Fly\""},
  };
  for (const BrokenCase& c : cases) {
    const ControllerLoadResult result =
        ParseAnimatorController(c.text, "assets/animations/x.json", "x");
    EXPECT_FALSE(result) << c.label;
    // rfind with position 0 is a starts-with test. The ": " after the path makes it exact: an
    // error at /states/1/clip does not pass for /states/1.
    EXPECT_EQ(result.error.rfind("assets/animations/x.json: " + c.path + ": ", 0), 0u)
        << c.label << ": " << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.label << ": " << result.error;
  }
}

TEST(ControllerLoader, ReadsCommentsDefaultsAndEulerKeys) {
  const ControllerLoadResult result = ParseAnimatorController(R"(
    // one state, defaults everywhere else
    { "states": [ { "name": "Turn", /* clip named after the state */
        "clip": { "duration": 2, "curves": [
          { "bone": "head", "channel": "rotation", "keys": [[0, 0, 90, 0]] } ] } } ] })",
                                                              "inline.json", "Spin");
  ASSERT_TRUE(result) << result.error;
  const AnimatorController& controller = *result.controller;
  // The controller is named by the third argument, not by the file name or the text.
  EXPECT_EQ(controller.name, "Spin");
  EXPECT_EQ(controller.defaultState, 0);
  const ControllerState& state = controller.states.at(0);
  EXPECT_EQ(state.clip.name, "Turn");
  EXPECT_FLOAT_EQ(state.speed, 1.0f);
  EXPECT_FALSE(state.clip.loop);
  // Rotation keys are written as Euler degrees and stored as quaternions. Turning forward by 90
  // degrees about y gives +x, so x near 1 shows that both the unit and the axis are right.
  const Vec3 forward = state.clip.curves.at(0).rotationKeys.at(0).value * kVec3Forward;
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
}

TEST(ControllerLibrary, FindsControllersByNameInsideTheAnimationsFolderOnly) {
  testing::TempDir root;
  std::filesystem::create_directories(root.Path() / "animations");
  std::ofstream(root.Path() / "animations" / "Walk Cycle.json")
      << R"({ "states": [ { "name": "Walk", "clip": { "duration": 1, "curves": [] } } ] })";
  std::ofstream(root.Path() / "animations" / "Broken.json") << R"({ "states": 5 })";
  // A valid controller outside the folder: if "../outside" were simply joined to the folder it
  // would load, so its failure shows that the name itself is refused.
  std::ofstream(root.Path() / "outside.json")
      << R"({ "states": [ { "name": "X", "clip": { "duration": 1, "curves": [] } } ] })";

  ControllerLibrary library(root.Path());
  const auto walk = library.LoadControllerByName("Walk Cycle");
  ASSERT_TRUE(walk) << library.LastError();
  EXPECT_EQ(walk->name, "Walk Cycle");
  // Compares pointers, so an equal second copy would not pass.
  EXPECT_EQ(library.LoadControllerByName("Walk Cycle"), walk) << "loaded once and shared";

  // The first two names are acceptable and fail on the file; the other four, including the empty
  // one, are refused for their form.
  const struct {
    const char* name;
    const char* message;
  } failures[] = {
      {"Broken", "Broken.json: /states: expected a non-empty array"},
      {"Missing", "Missing.json: /: no such animator controller file"},
      {"../outside", "expected a resource name"},
      {"sub/dir", "expected a resource name"},
      {".hidden", "expected a resource name"},
      {"", "expected a resource name"},
  };
  for (const auto& f : failures) {
    // One capture per name, so a message logged for an earlier name cannot stand in for this one.
    LogCapture log;
    EXPECT_FALSE(library.LoadControllerByName(f.name)) << f.name;
    EXPECT_NE(library.LastError().find(f.message), std::string::npos) << library.LastError();
    EXPECT_TRUE(Logged(log, LogLevel::Error, f.message)) << f.name;
  }
}

}  // namespace
}  // namespace swell
