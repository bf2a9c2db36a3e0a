// The farm's files: the runs.csv header is a contract, a row reads back as it
// was written, a malformed shard names its file and line, and the summary's
// figures (win rate, percentiles) come out as a designer reads them.
#include "bots/farm/runs_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bots/farm/balance_command.h"
#include "bots/farm/seed_hash.h"
#include "bots/farm/summary.h"
#include "support/test_support.h"

namespace swell {
namespace {

// The empty field before the last is fall_z, and knock_z packs a list into one field with
// semicolons. The trailing zeros in 50.10 and 52.00 come back only if the writer prints two
// decimals, so this row also pins the number format.
const char* const kRow = "3,casual,17,123,failed,2,31.25,12,2,1,160.33,goal,,50.10;52.00";

TEST(RunsTable, HasTheColumnsADesignerReadsAndRowsReadBackAsWritten) {
  EXPECT_EQ(RunsHeader(),
            "layout,profile,run,seed,result,place,race_time,coins,knockdowns,powerups,end_z,"
            "ending,fall_z,knock_z");
  RaceRecord r;
  std::string error;
  ASSERT_TRUE(ParseRunsRow(kRow, r, error)) << error;
  EXPECT_EQ(RunsRow(r), kRow);
  EXPECT_EQ(r.knockZ.size(), 2u);
  // Seeds depend on the race alone (this one is in docs/balance/runs.csv), and fit --seed.
  EXPECT_EQ(RaceSeed(3, "casual", 17), 1022070895u);
  EXPECT_NE(RaceSeed(3, "casual", 17), RaceSeed(3, "casual", 18));
  // Staying below 2^31 means the seed also fits a signed 32-bit integer.
  EXPECT_LT(RaceSeed(12, "hands-free", 999), 1ull << 31);
}

struct Malformed {
  const char* name;
  std::string text;
  std::string expected;  // in the error, after "FILE:"
};

class MalformedShard : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedShard, IsRefusedNamingTheFileAndLine) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "shard");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the merge reads it.
  std::ofstream(dir.Path() / "shard" / "runs.csv") << GetParam().text;
  std::ostringstream out, err;
  const int status = RunBalanceCommand({"merge", "--out", dir.File("merged"), dir.File("shard")},
                                       testing::AssetsDir(), out, err);
  EXPECT_EQ(status, 2);
  const std::string file = (dir.Path() / "shard" / "runs.csv").string();
  EXPECT_NE(err.str().find(file + ":" + GetParam().expected), std::string::npos) << err.str();
  // A refused shard must leave no merged table behind, not even one with the valid rows that came
  // before the bad one.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "merged" / "runs.csv"));
}

std::string Header() {
  return RunsHeader() + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedShard,
    ::testing::Values(
        Malformed{"MissingColumn",
                  "layout,profile,run,seed,result,place,race_time,knockdowns,powerups,end_z,"
                  "ending,fall_z,knock_z\n",
                  "1: missing column coins"},
        Malformed{"WrongType", Header() + kRow + "\n3,casual,18,5,failed,second,1,1,0,0,1,goal,,\n",
                  "3: column place: 'second' is not a place"},
        Malformed{"UnknownResult", Header() + "1,sharp,0,5,won,1,1,1,0,0,1,goal,,\n",
                  "2: column result: 'won' is not completed, failed or none"},
        Malformed{"ShortRow", Header() + "1,sharp,0,5\n", "2: 4 fields, expected 14"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Summary, WinRateSharesAndFinishPercentilesPerLayoutAndProfile) {
  std::vector<RaceRecord> rows;
  const double times[] = {10, 20, 30, 40, 50};
  // Runs 0 to 2 win; runs 3 and 4 lose in second place but still reach the goal, so their 40 and
  // 50 count among the finish times.
  for (int i = 0; i < 5; ++i) {
    RaceRecord r;
    r.layout = 1;
    r.profile = "casual";
    r.run = i;
    r.result = i < 3 ? "completed" : "failed";
    r.place = i < 3 ? 1 : 2;
    r.ending = "goal";
    r.raceTime = times[i];
    rows.push_back(r);
  }
  // The copy keeps the failed result and the time of 50, but its water ending must keep it out of
  // the finishers. Counted in, it would move the median from 30 to 35.
  RaceRecord sank = rows.back();
  sank.run = 5;
  sank.ending = "water";
  sank.hasFallZ = true;
  rows.push_back(sank);
  const std::vector<SummaryRow> summary = Summarise(rows);
  ASSERT_EQ(summary.size(), 1u);
  const SummaryRow& s = summary[0];
  EXPECT_EQ(s.runs, 6);
  EXPECT_DOUBLE_EQ(s.winRate, 0.5);
  EXPECT_EQ(s.finishers, 5);
  EXPECT_DOUBLE_EQ(s.finishMedian, 30);
  EXPECT_DOUBLE_EQ(s.finishP10, 14);  // linear between the ranks: 10 + 0.4 x 10
  // The rank is 0.9 x 4 = 3.6, so 40 + 0.6 x 10.
  EXPECT_DOUBLE_EQ(s.finishP90, 46);
  EXPECT_DOUBLE_EQ(s.waterShare, 1.0 / 6);
}

}  // namespace
}  // namespace swell
