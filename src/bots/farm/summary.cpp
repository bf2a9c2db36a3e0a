/*
 * Condenses race records into one row of rates, means and finish-time quantiles per layout and
 * profile, and prints those rows as CSV. Summarise cuts the input into runs of neighbouring rows
 * with the same layout and profile, so it needs sorted rows: a group split in two places would
 * give two summary rows.
 */
#include "bots/farm/summary.h"

#include <algorithm>

#include "bots/number_text.h"

namespace swell {

// With five values and p 0.1, at is 0.4, so the result lies 0.4 of the way from the first to the
// second. The min keeps p = 1 inside the vector.
double Quantile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const double at = p * static_cast<double>(sorted.size() - 1);
  const size_t below = static_cast<size_t>(at);
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

namespace {
// The range must hold at least one record, as first is read at once and the totals are divided by
// the count. Until that division the share and mean fields hold plain sums.
SummaryRow SummariseGroup(const RaceRecord* first, const RaceRecord* last) {
  SummaryRow s;
  s.layout = first->layout;
  s.profile = first->profile;
  std::vector<double> finishTimes;
  double places = 0;
  for (const RaceRecord* r = first; r != last; ++r) {
    ++s.runs;
    if (r->result == "completed") s.winRate += 1;
    if (r->result == "none") s.noneShare += 1;
    // Place 5 becomes index 2, the "third or later" slot; place 0 enters no slot.
    if (r->place >= 1) s.place[std::min(r->place, 3) - 1] += 1;
    places += r->place;
    s.meanCoins += r->coins;
    s.meanKnockdowns += r->knockdowns;
    if (r->ending == "goal") finishTimes.push_back(r->raceTime);
    // A fall with a result counts here and in fallShare, so the two shares can overlap; a fall
    // without one counts only there.
    if (r->result != "none" && (r->ending == "water" || r->ending == "fall")) s.waterShare += 1;
    if (r->ending == "fall") s.fallShare += 1;
  }
  const double n = s.runs;
  s.winRate /= n;
  for (double& p : s.place) p /= n;
  s.meanPlace = places / n;
  s.meanCoins /= n;
  s.meanKnockdowns /= n;
  s.waterShare /= n;
  s.fallShare /= n;
  s.noneShare /= n;
  std::sort(finishTimes.begin(), finishTimes.end());
  s.finishers = static_cast<int>(finishTimes.size());
  s.finishMedian = Quantile(finishTimes, 0.5);
  s.finishP10 = Quantile(finishTimes, 0.1);
  s.finishP90 = Quantile(finishTimes, 0.9);
  return s;
}
}  // namespace

std::vector<SummaryRow> Summarise(const std::vector<RaceRecord>& rows) {
  std::vector<SummaryRow> summary;
  size_t begin = 0;
  // Runs one step past the last row so that the final group is closed too; testing i ==
  // rows.size() first keeps rows[i] in bounds.
  for (size_t i = 1; i <= rows.size(); ++i) {
    if (i == rows.size() || rows[i].layout != rows[begin].layout ||
        rows[i].profile != rows[begin].profile) {
      if (i > begin) summary.push_back(SummariseGroup(&rows[begin], rows.data() + i));
      begin = i;
    }
  }
  return summary;
}

std::string SummaryCsv(const std::vector<SummaryRow>& summary) {
  std::string text =
      "layout,profile,runs,win_rate,place_1,place_2,place_3,mean_place,finishers,"
      "finish_median,finish_p10,finish_p90,mean_coins,mean_knockdowns,water_share,fall_share,"
      "none_share\n";
  for (const SummaryRow& s : summary) {
    const auto share = [](double v) { return NumberText("%.4f", v); };
    // Without finishers the quantiles are 0, so an empty field is written instead of a false time.
    const auto time = [&](double v) { return s.finishers > 0 ? NumberText("%.2f", v) : ""; };
    text += std::to_string(s.layout) + "," + s.profile + "," + std::to_string(s.runs) + "," +
            share(s.winRate) + "," + share(s.place[0]) + "," + share(s.place[1]) + "," +
            share(s.place[2]) + "," + NumberText("%.3f", s.meanPlace) + "," +
            std::to_string(s.finishers) + "," + time(s.finishMedian) + "," + time(s.finishP10) +
            "," + time(s.finishP90) + "," + NumberText("%.3f", s.meanCoins) + "," +
            NumberText("%.3f", s.meanKnockdowns) + "," + share(s.waterShare) + "," +
            share(s.fallShare) + "," + share(s.noneShare) + "\n";
  }
  return text;
}

}  // namespace swell
