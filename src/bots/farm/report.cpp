/*
 * Builds the report folder from race rows: two CSV tables, an HTML page and three charts. The rows
 * are first condensed into a summary per layout and profile, which feeds the table, the win rate
 * chart and the finish time chart. The third chart also goes back to the single rows, because it
 * needs the place of each knock-down and fall. Each chart is built once as a list of shapes and
 * then used twice, as SVG inside the page and as a PNG beside it.
 */
#include "bots/farm/report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "bots/farm/runs_table.h"
#include "bots/number_text.h"
#include "bots/profiles/player_model.h"

namespace swell {

namespace {

constexpr Colour kInk{40, 40, 40};
constexpr Colour kGrid{225, 225, 225};
constexpr Colour kKnock{230, 120, 20};
constexpr Colour kFall{40, 110, 200};

// Any name other than the first two gets the green of the last line.
Colour ProfileColour(const std::string& profile) {
  if (profile == "hands-free") return {150, 150, 150};
  if (profile == "casual") return {40, 110, 200};
  return {40, 160, 70};
}

// Goes through a set, so the layouts come out ascending and without repeats whatever the order of
// the summary.
std::vector<int> LayoutsOf(const std::vector<SummaryRow>& summary) {
  std::set<int> layouts;
  for (const SummaryRow& s : summary) layouts.insert(s.layout);
  return {layouts.begin(), layouts.end()};
}

// The outer loop runs over the known names, which fixes the order of the legend and the bars; the
// break keeps a profile with many layouts from being listed more than once. A name that
// PlayerModelNames does not give is left out of the charts drawn per profile.
std::vector<std::string> ProfilesOf(const std::vector<SummaryRow>& summary) {
  std::vector<std::string> profiles;
  for (std::string_view name : PlayerModelNames()) {
    for (const SummaryRow& s : summary) {
      if (s.profile == name) {
        profiles.emplace_back(name);
        break;
      }
    }
  }
  return profiles;
}

void Title(Chart& c, const std::string& text) {
  c.labels.push_back({16, 18, text, 15, kInk, Chart::Anchor::Start, true});
}

// One row per profile, 20 pixels apart. The swatch is 10 high and starts 5 above the row's y,
// which centres it on the label, since a label's y is its middle.
void Legend(Chart& c, float x, float y, const std::vector<std::string>& profiles) {
  for (size_t i = 0; i < profiles.size(); ++i) {
    const float row = y + static_cast<float>(i) * 20;
    c.rects.push_back({x, row - 5, 14, 10, ProfileColour(profiles[i]), ""});
    c.labels.push_back({x + 20, row, profiles[i], 12, kInk, Chart::Anchor::Start, false});
  }
}

// Layouts along x, spaced evenly between `left` and `right`.
float LayoutX(size_t index, size_t count, float left, float right) {
  // Each layout gets an equal slot and sits in the middle of it: with 10 layouts between 60 and
  // 620 the first is at 88 and the last at 592. `count` must not be zero.
  return left + (right - left) * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

Chart WinRateChart(const std::vector<SummaryRow>& summary) {
  Chart c;
  c.width = 760;
  c.height = 380;
  Title(c, "Win rate per layout (the difficulty curve)");
  const float left = 60, right = 620, top = 40, bottom = 330;
  const std::vector<int> layouts = LayoutsOf(summary);
  for (int pct = 0; pct <= 100; pct += 25) {
    // y grows downwards, so values are subtracted from the bottom: 25% lies at 330 - 290 * 0.25 =
    // 257.5.
    const float y = bottom - (bottom - top) * static_cast<float>(pct) / 100;
    c.lines.push_back({left, y, right, y, kGrid, 1});
    c.labels.push_back({left - 8, y, std::to_string(pct) + "%", 11, kInk, Chart::Anchor::End});
  }
  for (size_t i = 0; i < layouts.size(); ++i) {
    c.labels.push_back({LayoutX(i, layouts.size(), left, right), bottom + 14,
                        std::to_string(layouts[i]), 11, kInk, Chart::Anchor::Middle});
  }
  c.labels.push_back({(left + right) / 2, bottom + 36, "layout", 12, kInk, Chart::Anchor::Middle});
  const std::vector<std::string> profiles = ProfilesOf(summary);
  for (const std::string& profile : profiles) {
    // The first point of a profile has nothing to join to. Each later one is joined to the point
    // before it, so a layout without a row for this profile is bridged by a straight line.
    bool first = true;
    float px = 0, py = 0;
    for (size_t i = 0; i < layouts.size(); ++i) {
      for (const SummaryRow& s : summary) {
        if (s.layout != layouts[i] || s.profile != profile) continue;
        const float x = LayoutX(i, layouts.size(), left, right);
        // The win rate is a share from 0 to 1: 0.6 lies at 330 - 290 * 0.6 = 156.
        const float y = bottom - (bottom - top) * static_cast<float>(s.winRate);
        if (!first) c.lines.push_back({px, py, x, y, ProfileColour(profile), 2.5f});
        c.dots.push_back({x, y, 4, ProfileColour(profile),
                          "layout " + std::to_string(s.layout) + ", " + profile + ": " +
                              NumberText("%.1f%%", s.winRate * 100) + " of " +
                              std::to_string(s.runs) + " races won"});
        first = false;
        px = x;
        py = y;
      }
    }
  }
  Legend(c, right + 24, top + 10, profiles);
  return c;
}

Chart FinishTimeChart(const std::vector<SummaryRow>& summary) {
  Chart c;
  c.width = 760;
  c.height = 380;
  Title(c, "Finish time per layout (10th to 90th percentile, median marked)");
  const float left = 60, right = 620, top = 40, bottom = 330;
  const std::vector<int> layouts = LayoutsOf(summary);
  const std::vector<std::string> profiles = ProfilesOf(summary);
  // Starting at 10 keeps the scale above zero when nobody finished, since times are divided by it
  // below.
  double most = 10;
  for (const SummaryRow& s : summary) {
    if (s.finishers > 0) most = std::max(most, s.finishP90);
  }
  // Rounded up to a full ten seconds so that the top grid line closes the plot: 37.2 gives 40.
  const double scaleTop = std::ceil(most / 10) * 10;
  for (int sec = 0; sec <= static_cast<int>(scaleTop); sec += 10) {
    const float y = bottom - (bottom - top) * static_cast<float>(sec / scaleTop);
    c.lines.push_back({left, y, right, y, kGrid, 1});
    c.labels.push_back({left - 8, y, std::to_string(sec) + " s", 11, kInk, Chart::Anchor::End});
  }
  const float slot = (right - left) / static_cast<float>(std::max<size_t>(1, layouts.size()));
  // The bars of a layout share 70% of its slot and the rest is the gap to the next one. With 10
  // layouts and 3 profiles the slot is 56 and each bar takes about 13. The max calls guard against
  // dividing by zero for an empty summary.
  const float barWidth = slot * 0.7f / static_cast<float>(std::max<size_t>(1, profiles.size()));
  for (size_t i = 0; i < layouts.size(); ++i) {
    const float centre = LayoutX(i, layouts.size(), left, right);
    c.labels.push_back(
        {centre, bottom + 14, std::to_string(layouts[i]), 11, kInk, Chart::Anchor::Middle});
    for (size_t p = 0; p < profiles.size(); ++p) {
      for (const SummaryRow& s : summary) {
        // A profile without finishers has no percentiles to draw; its place in the group stays
        // empty, so the other bars do not shift.
        if (s.layout != layouts[i] || s.profile != profiles[p] || s.finishers == 0) continue;
        // The group starts 35% of a slot left of the centre, half of its 70%, which centres it on
        // the layout's label.
        const float x = centre - slot * 0.35f + barWidth * static_cast<float>(p);
        const auto yOf = [&](double t) {
          return bottom - (bottom - top) * static_cast<float>(t / scaleTop);
        };
        const std::string title = "layout " + std::to_string(s.layout) + ", " + s.profile +
                                  ": median " + NumberText("%.2f s", s.finishMedian) + ", p10 " +
                                  NumberText("%.2f s", s.finishP10) + ", p90 " +
                                  NumberText("%.2f s", s.finishP90) + " (" +
                                  std::to_string(s.finishers) + " finished)";
        const float y90 = yOf(s.finishP90), y10 = yOf(s.finishP10);
        // The 90th percentile is the longer time and so the smaller y, which makes it the top of
        // the bar. At least 2 pixels keep the bar visible when both percentiles are equal, as with
        // a single finisher.
        c.rects.push_back(
            {x, y90, barWidth - 2, std::max(2.0f, y10 - y90), ProfileColour(s.profile), title});
        const float ym = yOf(s.finishMedian);
        // The median mark reaches past the bar on both sides so that it stands out from it.
        c.lines.push_back({x - 1, ym, x + barWidth - 1, ym, kInk, 2});
      }
    }
  }
  c.labels.push_back({(left + right) / 2, bottom + 36, "layout", 12, kInk, Chart::Anchor::Middle});
  Legend(c, right + 24, top + 10, profiles);
  return c;
}

// Draws one strip per layout with the course from left to right. Bars above the middle line show
// the share of races with a knock-down at that place, bars below it the share with a fall. Races
// of all profiles are counted together.
Chart WhereChart(const std::vector<RaceRecord>& rows, const std::vector<SummaryRow>& summary) {
  constexpr float kBin = 2;  // units of z per bar
  const std::vector<int> layouts = LayoutsOf(summary);
  float longest = 10;
  for (const RaceRecord& r : rows) longest = std::max(longest, r.endZ);
  // Rounded up to a multiple of 20, the spacing of the axis labels: a longest race of 143 gives
  // 160, and so 80 bars.
  const float zTop = std::ceil(longest / 20) * 20;
  const int bins = static_cast<int>(zTop / kBin);
  Chart c;
  c.width = 900;
  const float left = 60, right = 880, top = 70, rowHeight = 44;
  // The height grows with the number of layouts: 10 of them give 70 + 440 + 50 = 560.
  c.height = static_cast<int>(top + rowHeight * static_cast<float>(layouts.size()) + 50);
  Title(c, "Where runners are knocked down (orange, up) and fall or sink (blue, down)");
  c.labels.push_back({16, 40, "share of the layout's races, every profile; bars of 2 units of z",
                      11, kInk, Chart::Anchor::Start});
  // Races (not hits) per bin: a runner knocked down again and again at one place counts once.
  std::map<int, std::vector<int>> knocks, falls;
  std::map<int, int> runs;
  std::map<int, float> goalZ;
  for (const RaceRecord& r : rows) {
    // The goal is taken as the farthest end among the races that reached it. A layout where no
    // race did gets no entry here, and its line is drawn to the right edge.
    if (r.ending == "goal") goalZ[r.layout] = std::max(goalZ[r.layout], r.endZ);
    auto& k = knocks[r.layout];
    auto& f = falls[r.layout];
    // One slot more than `bins`, because z equal to zTop falls into index `bins`: 160 / 2 = 80.
    // Resizing again for each row keeps the counts already made.
    k.resize(static_cast<size_t>(bins) + 1);
    f.resize(static_cast<size_t>(bins) + 1);
    ++runs[r.layout];
    std::set<int> hit;
    // Places before the start or past the scale are clamped into the first or last slot, so the
    // index always fits the vector.
    for (float z : r.knockZ) hit.insert(std::clamp(static_cast<int>(z / kBin), 0, bins));
    for (int b : hit) ++k[static_cast<size_t>(b)];
    // A race holds at most one fall, so no set is needed here.
    if (r.hasFallZ) ++f[static_cast<size_t>(std::clamp(static_cast<int>(r.fallZ / kBin), 0, bins))];
  }
  const float binWidth = (right - left) / static_cast<float>(bins);
  // The longest bar, 19.8 pixels. Being less than half a row, it keeps the bars of neighbouring
  // layouts apart.
  const float half = rowHeight * 0.45f;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const int layout = layouts[i];
    const float mid = top + rowHeight * (static_cast<float>(i) + 0.5f);
    // The course, to its goal where a race reached it.
    const float end =
        goalZ.count(layout) != 0 ? left + (right - left) * goalZ[layout] / zTop : right;
    c.lines.push_back({left, mid, end, mid, kGrid, 2});
    c.labels.push_back({left - 8, mid, std::to_string(layout), 11, kInk, Chart::Anchor::End});
    // Held as a double so that the shares below are not cut to whole numbers by integer division.
    const double n = std::max(1, runs[layout]);
    for (int b = 0; b <= bins && b < static_cast<int>(knocks[layout].size()); ++b) {
      const double kShare = knocks[layout][static_cast<size_t>(b)] / n;
      const double fShare = falls[layout][static_cast<size_t>(b)] / n;
      const float x = left + binWidth * static_cast<float>(b);
      // The range named in the hover text follows from the bar's index: bar 7 covers z 14 to 16.
      const std::string where = "layout " + std::to_string(layout) + ", z " +
                                NumberText("%.0f", b * kBin) + " to " +
                                NumberText("%.0f", (b + 1) * kBin);
      if (kShare > 0) {
        // The square root lifts small shares: 1% gives 1.98 pixels instead of 0.2, while 25% gives
        // 9.9. At least one pixel is drawn, so even a rare place shows. The hover text gives the
        // true share.
        const float h = std::max(1.0f, half * static_cast<float>(std::sqrt(kShare)));
        // Grows upwards, so it starts at mid - h; the bar for falls starts at the middle line and
        // grows downwards.
        c.rects.push_back({x, mid - h, std::max(1.0f, binWidth - 1), h, kKnock,
                           where + ": " + NumberText("%.1f%%", kShare * 100) + " knocked down"});
      }
      if (fShare > 0) {
        const float h = std::max(1.0f, half * static_cast<float>(std::sqrt(fShare)));
        c.rects.push_back({x, mid, std::max(1.0f, binWidth - 1), h, kFall,
                           where + ": " + NumberText("%.1f%%", fShare * 100) + " fell or sank"});
      }
    }
  }
  const float axis = top + rowHeight * static_cast<float>(layouts.size()) + 12;
  for (int z = 0; z <= static_cast<int>(zTop); z += 20) {
    const float x = left + (right - left) * static_cast<float>(z) / zTop;
    c.labels.push_back({x, axis, std::to_string(z), 11, kInk, Chart::Anchor::Middle});
  }
  c.labels.push_back({(left + right) / 2, axis + 20,
                      "z along the course (bar height: square root of the share)", 12, kInk,
                      Chart::Anchor::Middle});
  c.labels.push_back({left - 8, top - 10, "layout", 11, kInk, Chart::Anchor::End});
  return c;
}

// Writes one table line per summary row, in the order of the summary. Shares are multiplied by 100
// for display, and a dash stands in for the finish times where nobody finished.
std::string SummaryTable(const std::vector<SummaryRow>& summary) {
  std::string html =
      "<table><tr><th>layout</th><th>profile</th><th>runs</th><th>win rate</th><th>1st / 2nd / "
      "3rd</th><th>finish median (p10 to p90)</th><th>coins</th><th>knock-downs</th><th>in "
      "water</th><th>fell</th><th>none</th></tr>\n";
  const auto pct = [](double v) { return NumberText("%.1f%%", v * 100); };
  for (const SummaryRow& s : summary) {
    html += "<tr><td>" + std::to_string(s.layout) + "</td><td>" + s.profile + "</td><td>" +
            std::to_string(s.runs) + "</td><td>" + pct(s.winRate) + "</td><td>" + pct(s.place[0]) +
            " / " + pct(s.place[1]) + " / " + pct(s.place[2]) + "</td><td>" +
            (s.finishers > 0
                 ? NumberText("%.2f s", s.finishMedian) + " (" + NumberText("%.2f", s.finishP10) +
                       " to " + NumberText("%.2f", s.finishP90) + ")"
                 : "-") +
            "</td><td>" + NumberText("%.1f", s.meanCoins) + "</td><td>" +
            NumberText("%.2f", s.meanKnockdowns) + "</td><td>" + pct(s.waterShare) + "</td><td>" +
            pct(s.fallShare) + "</td><td>" + pct(s.noneShare) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

ReportCharts MakeReportCharts(const std::vector<RaceRecord>& rows,
                              const std::vector<SummaryRow>& summary) {
  return {WinRateChart(summary), FinishTimeChart(summary), WhereChart(rows, summary)};
}

bool WriteReport(const std::filesystem::path& dir, const std::vector<RaceRecord>& rows,
                 std::string& error) {
  std::error_code ec;
  // A folder that already exists is no error, so a report can be written again into the same
  // place.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  const std::vector<SummaryRow> summary = Summarise(rows);
  const ReportCharts charts = MakeReportCharts(rows, summary);
  // The SVG text is placed in the page itself, so the page needs none of the PNG files to show its
  // charts.
  const std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Swell Sprint "
      "balance report</title>\n<style>body{font-family:DejaVu Sans,sans-serif;margin:24px;"
      "color:#282828}table{border-collapse:collapse;font-size:13px}td,th{border:1px solid "
      "#ddd;padding:3px 8px;text-align:right}svg{display:block;margin:12px 0 28px}</style>"
      "</head><body>\n<h1>Balance report</h1>\n<p>" +
      std::to_string(rows.size()) +
      " races. Hover a point or a bar for its figures; the data is in runs.csv and "
      "summary.csv beside this page.</p>\n" +
      ChartSvg(charts.winRate) + ChartSvg(charts.finishTime) + ChartSvg(charts.where) +
      "<h2>Summary</h2>\n" + SummaryTable(summary) + "</body></html>\n";
  // The chain stops at the first failure and `error` then describes that file; files written
  // before it stay in the folder.
  return WriteTextFile(dir / "runs.csv", RunsCsv(rows), error) &&
         WriteTextFile(dir / "summary.csv", SummaryCsv(summary), error) &&
         WriteTextFile(dir / "report.html", page, error) &&
         WriteChartPng(charts.winRate, dir / "win_rate.png", error) &&
         WriteChartPng(charts.finishTime, dir / "finish_time.png", error) &&
         WriteChartPng(charts.where, dir / "where.png", error);
}

}  // namespace swell
