/*
 * Follows level reports from the static Analytics calls to where they end up: a recording backend,
 * the trace, and a file of JSON lines. The backend is shared by all callers, so the tests install
 * one for a limited time and put the earlier one back. The last test drives the file backend
 * directly to see how it reports a path it cannot open.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/device/recording_analytics.h"
#include "support/test_support.h"

namespace swell {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  // A file that cannot be opened gives an empty list, because the first getline already fails.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Analytics, ReportsReachTheBackendAndTheTrace) {
  // The trace has to be open before the first report, or there would be no lines to take
  // afterwards.
  Trace::OpenMemory();
  {
    ScopedRecordingAnalytics analytics;
    Analytics::ReportLevelStart("4");
    Analytics::ReportLevelFinish(0.75f);
    Analytics::ReportLevelFinish(false, 0);
    Analytics::ReportLevelFinish(
        true, 1, {{"coins", 12.0}, {"skin", std::string("FancyBoy")}, {"ads", false}});
    // Properties come out sorted by key, not in the order passed: coins, skin, ads become ads,
    // coins, skin. The score-only form has no complete flag and no braces, while the form with a
    // flag shows empty braces.
    EXPECT_EQ(analytics.Calls(), (std::vector<std::string>{
                                     "start 4", "finish 0.75", "finish complete=false 0 {}",
                                     "finish complete=true 1 {ads=false,coins=12,skin=FancyBoy}"}));
  }
  std::vector<std::string> lines = Trace::TakeLines();
  Trace::Close();
  ASSERT_EQ(lines.size(), 4u);
  // The searched text runs up to the closing brace, so it also proves that no further field
  // follows; whatever stands before the event name is ignored.
  EXPECT_NE(lines[0].find(R"("ev":"analytics.start","level":"4"})"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("ev":"analytics.finish","score":0.75})"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find(R"("ev":"analytics.finish","complete":false,"score":0})"),
            std::string::npos);
  EXPECT_NE(lines[3].find(R"("complete":true,"score":1,"property.ads":false,"property.coins":12,)"
                          R"("property.skin":"FancyBoy"})"),
            std::string::npos)
      << lines[3];
}

TEST(Analytics, DefaultBackendAppendsJsonLinesInTheDataDir) {
  testing::TempDir dir;
  // Installing a backend hands back the one before it, which is kept here and reinstalled once the
  // reports are made.
  auto previous = Analytics::InstallBackend(nullptr);
  Analytics::UseDataDir(dir.Path() / "data");
  Analytics::ReportLevelStart("level \"2\"");
  Analytics::ReportLevelFinish(0.1f);
  Analytics::ReportLevelFinish(true, 0.5f, {{"note", std::string("a\nb")}});
  Analytics::UseDataDir(dir.Path() / "data");  // a new backend appends, never truncates
  Analytics::ReportLevelFinish(false, 0.25f);
  Analytics::InstallBackend(std::move(previous));
  EXPECT_EQ(
      ReadLines(dir.File("data/analytics.jsonl")),
      (std::vector<std::string>{
          R"({"event":"level_start","level":"level \"2\""})",
          R"({"event":"level_finish","score":0.1})",
          R"({"event":"level_finish","complete":true,"score":0.5,"properties":{"note":"a\nb"}})",
          R"({"event":"level_finish","complete":false,"score":0.25,"properties":{}})"}));
}

TEST(Analytics, AnUnwritableFileLogsAnErrorAndLosesNothingElse) {
  testing::TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the backend tries to use it as a folder.
  std::ofstream(dir.File("blocker")) << "a file where the folder should be";
  JsonLinesAnalytics analytics(dir.Path() / "blocker" / "analytics.jsonl");
  LogCapture log;
  analytics.LevelStart("1");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("blocker/analytics.jsonl: Not a directory; report dropped"),
            std::string::npos)
      << log.Lines()[0].text;
  // The backend was never installed, yet its failure shows here, so the flag is shared and not
  // tied to the current backend.
  EXPECT_TRUE(Analytics::WriteFailed());
}

}  // namespace
}  // namespace swell
