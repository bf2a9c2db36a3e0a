#pragma once
// The balancing report: three charts a designer reads at a glance, as one
// self-contained page (inline SVG, no network) and as PNG files beside it.
//
//   win_rate.png     the difficulty curve: win rate per layout, one line per profile
//   finish_time.png  finish-time spread per layout: 10th to 90th percentile, median marked
//   where.png        along each layout, where runners are knocked down and
//                    where they fall or sink (share of that layout's races)
#include <filesystem>
#include <string>
#include <vector>

#include "bots/farm/chart.h"
#include "bots/farm/summary.h"

namespace swell {

struct ReportCharts {
  Chart winRate, finishTime, where;
};

ReportCharts MakeReportCharts(const std::vector<RaceRecord>& rows,
                              const std::vector<SummaryRow>& summary);
// runs.csv, summary.csv, report.html and the PNGs into `dir` (created);
// false with the file and the reason in `error`.
bool WriteReport(const std::filesystem::path& dir, const std::vector<RaceRecord>& rows,
                 std::string& error);

}  // namespace swell
