// The farm through the command line: a farm's row tells the same race as the
// one-race command line, and shards merged give the files of the whole farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "bots/farm/balance_command.h"
#include "bots/farm/runs_table.h"
#include "economy/money/money_manager.h"
#include "support/test_support.h"

namespace swell {
namespace {

// Runs the farm command inside the test process on the test assets. The check on stderr does not
// end the function, so the caller still gets the status; out is filled only when a pointer is
// given.
int Balance(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::ostringstream o, e;
  const int status = RunBalanceCommand(args, testing::AssetsDir(), o, e);
  EXPECT_EQ(e.str(), "");
  if (out != nullptr) *out = o.str();
  return status;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Rows count layouts from 1 while --level counts from 0, so a row of layout 4 is replayed with
// --level 3.
std::string PlayOneRace(const testing::TempDir& data, const RaceRecord& row) {
  const ParseResult parsed =
      ParseCommandLine({"--headless", "--assets", testing::AssetsDir(), "--data-dir",
                        data.File("save"), "--level", std::to_string(row.layout - 1), "--bot",
                        row.profile, "--seed", std::to_string(row.seed), "--until-result"});
  EXPECT_TRUE(parsed.options) << parsed.error;
  // The farm ran in this same process, so its money must be cleared for the race to begin as a
  // fresh command line would.
  MoneyManager::ResetProcessState();
  ::testing::internal::CaptureStdout();
  RunGame(*parsed.options);
  return ::testing::internal::GetCapturedStdout();
}

// The last race of a one-worker farm is replayed by the command line: the
// worker has played races before it, and still the line and the row agree.
TEST(BalanceFarm, ASeededRaceReproducesItsRow) {
  testing::TempDir data;
  std::string summary;
  // Two runs of one layout for two profiles make 2 * 1 * 2 = 4 races.
  ASSERT_EQ(Balance({"--runs", "2", "--jobs", "1", "--layouts", "4", "--profiles", "casual,sharp",
                     "--out", data.File("farm")},
                    &summary),
            0);
  EXPECT_EQ(summary.rfind("balance: 4 races", 0), 0u) << summary;
  std::vector<RaceRecord> rows;
  std::string error;
  ASSERT_TRUE(ReadRuns(data.Path() / "farm" / "runs.csv", rows, error)) << error;
  ASSERT_EQ(rows.size(), 4u);
  for (const RaceRecord& row : {rows[1], rows[3]}) {
    SCOPED_TRACE(RunsRow(row));
    const std::string line = PlayOneRace(data, row);
    EXPECT_NE(line.find(ResultLineFields(row)), std::string::npos) << line;
    char time[32];
    // The line prints the time to two decimals, so the row's value is rounded the same way: 41.237
    // is looked for as "race time 41.24 s".
    std::snprintf(time, sizeof time, "race time %.2f s", row.raceTime);
    EXPECT_NE(line.find(time), std::string::npos) << line;
  }
}

TEST(BalanceFarm, ShardsMergedGiveTheWholeFarmsFiles) {
  testing::TempDir data;
  const std::vector<std::string> farm = {"--runs", "2", "--layouts", "1,4", "--jobs", "2"};
  // Copies the shared options before adding to them, so the whole farm and its shards differ only
  // in --shard and --out.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = farm;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  ASSERT_EQ(Balance(with({"--out", data.File("whole")})), 0);
  std::vector<std::string> merge = {"merge", "--out", data.File("merged")};
  // Passes 1/3, 2/3 and 3/3, and hands the folders to merge in that order.
  for (int k = 1; k <= 3; ++k) {
    const std::string dir = data.File("shard" + std::to_string(k));
    ASSERT_EQ(Balance(with({"--shard", std::to_string(k) + "/3", "--out", dir})), 0);
    merge.push_back(dir);
  }
  ASSERT_EQ(Balance(merge), 0);
  for (const char* file : {"runs.csv", "summary.csv", "report.html"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadFile(data.Path() / "merged" / file), ReadFile(data.Path() / "whole" / file));
  }
  const std::string whole = ReadFile(data.Path() / "whole" / "runs.csv");
  // One heading line, then 2 runs of 2 layouts for the 3 profiles played when --profiles is left
  // out: 1 + 12 = 13 lines.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1 + 2 * 2 * 3);
}

TEST(BalanceFarm, AnOutputThatCannotBeWrittenIsReportedWithItsPath) {
  testing::TempDir data;
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // farm wants a folder there.
  std::ofstream(data.File("taken")) << "a file, not a folder";
  std::ostringstream out, err;
  // Called directly because Balance expects nothing on stderr.
  const int status = RunBalanceCommand({"--runs", "1", "--layouts", "1", "--profiles", "sharp",
                                        "--jobs", "1", "--out", data.File("taken")},
                                       testing::AssetsDir(), out, err);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find(data.File("taken")), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace swell
