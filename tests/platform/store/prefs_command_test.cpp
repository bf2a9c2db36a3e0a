/*
 * Runs RunPrefsCommand with an argument list and a data directory, as a command line would, and
 * checks the exit code and both output streams. Calls within a test share one temporary directory,
 * so later commands see what earlier ones stored. The codes are 0 for success, 1 for a missing key
 * and 2 for bad usage.
 */
#include "platform/store/prefs_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_support.h"

namespace swell {
namespace {

struct PrefsRun {
  int code;
  std::string out;
  std::string err;
};

PrefsRun Prefs(const std::string& dataDir, std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = RunPrefsCommand(args, dataDir, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommand, SetGetDumpDeleteReset) {
  testing::TempDir dir;
  const std::string data = dir.Path().string();
  EXPECT_EQ(Prefs(data, {"dump"}).out, "[]\n");
  EXPECT_EQ(Prefs(data, {"set", "Money", "int", "-25"}).code, 0);
  EXPECT_EQ(Prefs(data, {"set", "Score", "float", "0.1"}).code, 0);
  EXPECT_EQ(Prefs(data, {"set", "Name", "string", "a \"b\"\n"}).code, 0);

  EXPECT_EQ(Prefs(data, {"get", "Money"}).out, "-25\n");
  EXPECT_EQ(Prefs(data, {"get", "Score"}).out, "0.1\n");
  const PrefsRun dump = Prefs(data, {"dump"});
  EXPECT_EQ(dump.code, 0);
  // Name comes before Score although it was set later: the expected order is by key. Quotes and
  // the newline come out escaped.
  EXPECT_EQ(dump.out,
            "[\n"
            "  {\"key\": \"Money\", \"type\": \"int\", \"value\": -25},\n"
            "  {\"key\": \"Name\", \"type\": \"string\", \"value\": \"a \\\"b\\\"\\n\"},\n"
            "  {\"key\": \"Score\", \"type\": \"float\", \"value\": 0.1}\n"
            "]\n");

  EXPECT_EQ(Prefs(data, {"delete", "Money"}).code, 0);
  const PrefsRun missing = Prefs(data, {"get", "Money"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("Money"), std::string::npos);
  EXPECT_EQ(Prefs(data, {"delete", "Money"}).code, 1);

  EXPECT_EQ(Prefs(data, {"reset"}).code, 0);
  EXPECT_EQ(Prefs(data, {"dump"}).out, "[]\n");
}

TEST(PrefsCommand, BadUsageExitsWithTwoAndChangesNothing) {
  testing::TempDir dir;
  const std::string data = dir.Path().string();
  ASSERT_EQ(Prefs(data, {"set", "Keep", "int", "1"}).code, 0);
  // Values have to parse completely and fit: "1.5" is not cut to 1, and 99999999999 exceeds 32
  // bits.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"get"},
      {"get", "a", "b"},
      {"set", "Keep", "int"},
      {"set", "Keep", "double", "1"},
      {"set", "Keep", "int", "1.5"},
      {"set", "Keep", "int", "99999999999"},
      {"set", "Keep", "int", ""},
      {"set", "", "int", "1"},
      {"set", "Keep", "float", "abc"},
      {"set", "Keep", "float", "nan"},
      {"delete"},
      {"reset", "now"},
      {"dump", "all"},
  };
  for (const auto& args : cases) {
    const PrefsRun r = Prefs(data, args);
    EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
  // Had "reset now" been taken as a plain reset, or a bad set stored a partial value, Keep would
  // no longer be 1.
  EXPECT_EQ(Prefs(data, {"get", "Keep"}).out, "1\n");
}

}  // namespace
}  // namespace swell
