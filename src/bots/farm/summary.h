#pragma once
// summary.csv: one row per layout and profile, worked out from runs.csv.
//
//   runs          races played
//   win_rate      share completed (first through the goal)
//   place_1..3    share finishing first, second, third or later (place 3 counts
//                 every place from 3 on); mean_place over every race
//   finish_*      race time of the races that reached their goal: median, 10th
//                 and 90th percentiles (linear between the two nearest ranks);
//                 empty when none did
//   mean_coins, mean_knockdowns
//   water_share   share that ended in water (sank on the course or fell into the sea)
//   fall_share    share that fell off the course (into the sea or for ever)
//   none_share    share stopped without a result
#include <string>
#include <vector>

#include "bots/race_record.h"

namespace swell {

struct SummaryRow {
  int layout = 0;
  std::string profile;
  int runs = 0;
  double winRate = 0;
  double place[3] = {0, 0, 0};
  double meanPlace = 0;
  int finishers = 0;
  double finishMedian = 0, finishP10 = 0, finishP90 = 0;
  double meanCoins = 0, meanKnockdowns = 0;
  double waterShare = 0, fallShare = 0, noneShare = 0;
};

// The p-th quantile (0..1) of sorted values, linear between the two nearest ranks.
double Quantile(const std::vector<double>& sorted, double p);
// Rows sorted canonically in, summary rows in the same order out.
std::vector<SummaryRow> Summarise(const std::vector<RaceRecord>& rows);
std::string SummaryCsv(const std::vector<SummaryRow>& summary);

}  // namespace swell
