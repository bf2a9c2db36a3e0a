/*
 * Converts race records to and from the text of runs.csv and orders them. One column table
 * supplies the header, the field count and the names in error messages. Reading checks the header
 * first, then hands each non-blank line to the row parser and puts the file and line number in
 * front of its message. Writing goes the other way, from records to one string to a file; RunsCsv
 * keeps the order it is given, so SortRuns has to come before it.
 */
#include "bots/farm/runs_table.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "bots/profiles/player_model.h"

namespace swell {

namespace {

// ParseRunsRow addresses fields by index and RunsRow writes them in this sequence, so a column
// added or moved here must change in both.
constexpr const char* kColumns[] = {"layout", "profile",   "run",    "seed",       "result",
                                    "place",  "race_time", "coins",  "knockdowns", "powerups",
                                    "end_z",  "ending",    "fall_z", "knock_z"};
constexpr size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];

// There is no quoting, so a comma inside a value would split it. Empty fields survive, even the
// last: "a,,b," gives four, which lets a row with an empty knock_z still reach the full count.
std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// Succeeds only when from_chars consumes the whole text, so "12x", " 12" and values too large for
// T all fail.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

// The end check refuses trailing text such as "1.5s"; isfinite refuses "nan", "inf" and overflow
// such as "1e999", which strtod would let through.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

// An unknown profile ranks one past the last known name: ParseRunsRow uses that as its test, and
// SortRuns puts it after the known ones.
int ProfileRank(const std::string& profile) {
  const auto names = PlayerModelNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == profile) return static_cast<int>(i);
  }
  return static_cast<int>(names.size());
}

bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed) {
    if (value == a) return true;
  }
  return false;
}

}  // namespace

std::string RunsHeader() {
  std::string header;
  for (const char* column : kColumns) header += (header.empty() ? "" : ",") + std::string(column);
  return header;
}

std::string RunsRow(const RaceRecord& r) {
  return std::to_string(r.layout) + "," + r.profile + "," + std::to_string(r.run) + "," +
         std::to_string(r.seed) + "," + r.result + "," + std::to_string(r.place) + "," +
         TwoDecimals(r.raceTime) + "," + std::to_string(r.coins) + "," +
         std::to_string(r.knockdowns) + "," + std::to_string(r.powerups) + "," +
         TwoDecimals(r.endZ) + "," + r.ending + "," + (r.hasFallZ ? TwoDecimals(r.fallZ) : "") +
         "," + KnockZList(r);
}

// The first bad field ends the parse and leaves r partly filled, so r is usable only after true.
bool ParseRunsRow(const std::string& line, RaceRecord& r, std::string& error) {
  const std::vector<std::string> f = SplitCsv(line);
  if (f.size() != kColumnCount) {
    error = std::to_string(f.size()) + " fields, expected " + std::to_string(kColumnCount);
    return false;
  }
  const auto bad = [&](size_t column, const char* expected) {
    error = "column " + std::string(kColumns[column]) + ": '" + f[column] + "' is not " + expected;
    return false;
  };
  double number = 0;
  if (!ParseWhole(f[0], r.layout) || r.layout < 1) return bad(0, "a layout number (1 or more)");
  r.profile = f[1];
  if (ProfileRank(r.profile) >= static_cast<int>(PlayerModelNames().size())) {
    return bad(1, ("a profile (" + PlayerModelList() + ")").c_str());
  }
  if (!ParseWhole(f[2], r.run) || r.run < 0) return bad(2, "a run number (0 or more)");
  if (!ParseWhole(f[3], r.seed)) return bad(3, "a seed (a whole number)");
  r.result = f[4];
  if (!OneOf(r.result, {"completed", "failed", "none"})) return bad(4, "completed, failed or none");
  if (!ParseWhole(f[5], r.place) || r.place < 0) return bad(5, "a place (0 or more)");
  if (!ParseNumber(f[6], r.raceTime) || r.raceTime < 0) return bad(6, "a time in seconds");
  if (!ParseWhole(f[7], r.coins) || r.coins < 0) return bad(7, "a count");
  if (!ParseWhole(f[8], r.knockdowns) || r.knockdowns < 0) return bad(8, "a count");
  if (!ParseWhole(f[9], r.powerups) || r.powerups < 0) return bad(9, "a count");
  if (!ParseNumber(f[10], number)) return bad(10, "a z position");
  r.endZ = static_cast<float>(number);
  r.ending = f[11];
  if (!OneOf(r.ending, {"goal", "water", "fall", "none"}))
    return bad(11, "goal, water, fall or none");
  // The flag, not a zero, marks a missing position, since 0 is a valid z.
  r.hasFallZ = !f[12].empty();
  if (r.hasFallZ) {
    if (!ParseNumber(f[12], number)) return bad(12, "a z position or empty");
    r.fallZ = static_cast<float>(number);
  }
  r.knockZ.clear();
  if (!f[13].empty()) {
    std::string item;
    std::istringstream list(f[13]);
    while (std::getline(list, item, ';')) {
      if (!ParseNumber(item, number)) return bad(13, "z positions separated by ';'");
      r.knockZ.push_back(static_cast<float>(number));
    }
  }
  // "12.00;40.50" gives two positions and needs knockdowns 2; an empty field needs 0.
  if (static_cast<int>(r.knockZ.size()) != r.knockdowns) {
    error = "column knock_z: " + std::to_string(r.knockZ.size()) + " positions for knockdowns " +
            std::to_string(r.knockdowns);
    return false;
  }
  return true;
}

// Appends to rows without clearing them, so several files can be gathered in one vector; on
// failure the rows read before the bad line stay there.
bool ReadRuns(const std::filesystem::path& file, std::vector<RaceRecord>& rows,
              std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = file.string() + ":1: empty file, expected the header " + RunsHeader();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != RunsHeader()) {
    const std::vector<std::string> got = SplitCsv(line);
    for (size_t i = 0; i < kColumnCount; ++i) {
      if (i >= got.size() || got[i] != kColumns[i]) {
        const bool present = std::find(got.begin(), got.end(), kColumns[i]) != got.end();
        error = file.string() + ":1: " +
                (present ? "column " + std::string(kColumns[i]) + " out of place"
                         : "missing column " + std::string(kColumns[i])) +
                "; expected the header " + RunsHeader();
        return false;
      }
    }
    // Reached only when every expected column matched yet the line differs, so the header has
    // extra fields and got[kColumnCount] exists.
    error = file.string() + ":1: unexpected column '" + got[kColumnCount] +
            "'; expected the header " + RunsHeader();
    return false;
  }
  // Blank lines are skipped but still counted, so the reported number matches the line in the
  // file.
  for (int number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    RaceRecord r;
    std::string what;
    if (!ParseRunsRow(line, r, what)) {
      error = file.string() + ":" + std::to_string(number) + ": " + what;
      return false;
    }
    rows.push_back(std::move(r));
  }
  return true;
}

void SortRuns(std::vector<RaceRecord>& rows) {
  std::sort(rows.begin(), rows.end(), [](const RaceRecord& a, const RaceRecord& b) {
    const int pa = ProfileRank(a.profile), pb = ProfileRank(b.profile);
    if (a.layout != b.layout) return a.layout < b.layout;
    if (pa != pb) return pa < pb;
    return a.run < b.run;
  });
}

std::string RunsCsv(const std::vector<RaceRecord>& rows) {
  std::string text = RunsHeader() + "\n";
  for (const RaceRecord& r : rows) text += RunsRow(r) + "\n";
  return text;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  // Binary mode keeps "\n" untranslated, so the bytes are the same on every platform.
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (out == nullptr) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Saved now because fclose may change errno. The close is checked too, since buffered data may
  // only be written, and fail, at that point.
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

}  // namespace swell
