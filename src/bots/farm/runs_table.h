#pragma once
// runs.csv: one row per race, in a canonical order (layout, then profile in
// the order of PlayerModelNames, then run), so that any split of a farm into
// shards merges into the same file. Columns:
//
//   layout,profile,run,seed,result,place,race_time,coins,knockdowns,powerups,
//   end_z,ending,fall_z,knock_z
//
// fall_z is empty unless the race ended by a fall or in water; knock_z lists
// the z of every knock-down, separated by ';'. Times and z in units with two
// decimals.
#include <filesystem>
#include <string>
#include <vector>

#include "bots/race_record.h"

namespace swell {

std::string RunsHeader();
std::string RunsRow(const RaceRecord& record);
// Parses one row under the standard header; false with what is wrong in `error`.
bool ParseRunsRow(const std::string& line, RaceRecord& record, std::string& error);
// Reads a runs.csv written by a farm: false with "FILE:LINE: what is wrong" in `error`.
bool ReadRuns(const std::filesystem::path& file, std::vector<RaceRecord>& rows, std::string& error);
void SortRuns(std::vector<RaceRecord>& rows);
// The whole file's text, header first.
std::string RunsCsv(const std::vector<RaceRecord>& rows);

// Writes `text` to `file`; false with "cannot write FILE: reason" in `error`.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace swell
