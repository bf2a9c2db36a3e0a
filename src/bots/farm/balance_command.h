#pragma once
// `swellsprint balance`: the bot farm. Plays every chosen layout N times per
// profile in worker processes and writes runs.csv, summary.csv, report.html
// and the charts as PNGs; `balance merge` joins the folders of shards.
//
//   swellsprint balance --runs N [--jobs J] [--profiles LIST] [--layouts LIST]
//                       [--shard K/M] --out DIR
//   swellsprint balance merge --out DIR SHARD_DIR...
#include <iosfwd>
#include <string>
#include <vector>

namespace swell {

// Exit status: 0 done, 1 a race or a write failed, 2 a bad command line or bad merge input.
int RunBalanceCommand(const std::vector<std::string>& args, const std::string& assetsDir,
                      std::ostream& out, std::ostream& err);
const char* BalanceUsage();

}  // namespace swell
