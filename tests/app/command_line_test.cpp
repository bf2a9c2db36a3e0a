/*
 * Hands argument lists to ParseCommandLine and checks the result without starting a game. A result
 * holds either options or an error text, so the tests look at whether options is set before they
 * read further. One test walks a table of accepted and refused lists, with pairs just inside and
 * outside a limit; the other reads back the parsed fields, including the defaults of options that
 * were not given.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

// One argument list and its expected outcome. For accepted lists the error text is left empty and
// not looked at.
struct Case {
  std::vector<std::string> args;
  bool ok;
  const char* error;  // a word the message must contain
};

// The --dt rows fix an inclusive range: 0.0001 and 0.1 pass while 0.00009 and 0.5 fail. "12x"
// shows that a number must use up its whole argument, and "300,200" that a well-formed safe area
// can still be refused for its values.
TEST(CommandLine, RefusesBadOptionsWithAReason) {
  const Case cases[] = {
      {{"--headless", "--frames", "10", "--dt", "0.02", "--seed", "7"}, true, ""},
      {{"--bogus"}, false, "unknown option"},
      {{"--frames"}, false, "--frames"},
      {{"--frames", "-3"}, false, "--frames"},
      {{"--frames", "12x"}, false, "--frames"},
      {{"--dt", "0"}, false, "--dt"},
      {{"--dt", "nan"}, false, "--dt"},
      {{"--dt", "1e-8"}, false, "--dt"},
      {{"--dt", "0.00009"}, false, "--dt"},
      {{"--dt", "0.5"}, false, "--dt"},
      {{"--dt", "0.0001"}, true, ""},
      {{"--dt", "0.1"}, true, ""},
      {{"--seed", "abc"}, false, "--seed"},
      {{"--scene"}, false, "--scene"},
      {{"--trace"}, false, "--trace"},
      {{"--level", "-1"}, false, "--level"},
      {{"--level", "two"}, false, "--level"},
      {{"--trace-positions", "0"}, false, "--trace-positions"},
      {{"--trace-positions"}, false, "--trace-positions"},
      {{"--levels"}, false, "--levels"},
      {{"--levels", "0"}, false, "--levels"},
      {{"--levels", "three"}, false, "--levels"},
      {{"--headless", "--levels", "5"}, true, ""},
      {{"--size", "1080x2340", "--screenshot", "a.png"}, true, ""},
      {{"--size", "1080"}, false, "--size"},
      {{"--size", "0x960"}, false, "--size"},
      {{"--size", "540x960x2"}, false, "--size"},
      {{"--screenshot"}, false, "--screenshot"},
      {{"--headless", "--bot", "casual", "--level", "3", "--until-result"}, true, ""},
      {{"--bot", "pro"},
       false,
       "unknown --bot profile 'pro' (profiles: hands-free, casual, sharp)"},
      {{"--bot"}, false, "--bot needs a profile"},
      {{"--autoplay", "--bot", "casual"}, false, "--autoplay is --bot sharp"},
      {{"--autoplay", "--bot", "sharp"}, true, ""},
      {{"--safe-area", "96,64"}, true, ""},
      {{"--safe-area", "96"}, false, "--safe-area"},
      {{"--safe-area", "-1,0"}, false, "--safe-area"},
      {{"--safe-area", "a,b"}, false, "--safe-area"},
      {{"--safe-area"}, false, "--safe-area"},
      {{"--size", "540x960", "--safe-area", "300,200"}, false, "--safe-area"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseCommandLine(c.args);
    // A mismatch prints just the first argument, so rows that share an option are told apart by
    // the error text, not by this message.
    EXPECT_EQ(r.options.has_value(), c.ok) << c.args.front();
    if (!c.ok) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
}

TEST(CommandLine, ReadsTheRunAndTheTools) {
  auto r = ParseCommandLine(
      {"--headless", "--frames", "10", "--dt", "0.02", "--seed", "7", "--scene", "Demo"});
  ASSERT_TRUE(r.options);
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 10);
  // 0.02 has no exact binary form, so the comparison allows a few units in the last place.
  EXPECT_FLOAT_EQ(r.options->dt, 0.02f);
  EXPECT_EQ(r.options->seed, 7u);
  EXPECT_EQ(r.options->scene, "Demo");
  // -1 stands for no --level given, which is why the table above refuses a typed -1.
  EXPECT_EQ(r.options->level, -1);
  EXPECT_EQ(r.options->tracePositions, 0);
  r = ParseCommandLine({"--level", "11", "--trace-positions", "30"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->level, 11);
  EXPECT_EQ(r.options->tracePositions, 30);
  // The words after prefs are kept in order as its own arguments, but --data-dir and its value are
  // taken out and read as a usual option.
  r = ParseCommandLine({"prefs", "set", "Level", "int", "3", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->command, AppOptions::Command::Prefs);
  EXPECT_EQ(r.options->prefsArgs, (std::vector<std::string>{"set", "Level", "int", "3"}));
  EXPECT_EQ(r.options->dataDir, "/tmp/x");
  EXPECT_EQ(ParseCommandLine({"validate"}).options->command, AppOptions::Command::Validate);
  EXPECT_TRUE(ParseCommandLine({"--headless", "--timings"}).options->timings);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options->timings);
  // Without --safe-area the insets stay 0, as the safeTop check below shows.
  r = ParseCommandLine({"--headless", "--size", "1280x720", "--screenshot", "race.png"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->width, 1280);
  EXPECT_EQ(r.options->height, 720);
  EXPECT_EQ(r.options->screenshotPath, "race.png");
  EXPECT_EQ(r.options->safeTop, 0);
  // The pair is read as top, then bottom: 96 and 64.
  r = ParseCommandLine({"--size", "1080x2340", "--safe-area", "96,64"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->safeTop, 96);
  EXPECT_EQ(r.options->safeBottom, 64);
}

}  // namespace
}  // namespace swell
