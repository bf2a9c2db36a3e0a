/*
 * Plans a set of seeded races, plays them in forked worker processes and turns the results into a
 * report folder. The parent parses the options, asks a child process how many layouts there are,
 * lists the races and forks the workers. Each worker plays a fixed stride of that list and sends
 * text lines down its own pipe, which the parent reads with poll until all pipes have closed. The
 * parent then reaps the workers, sorts the rows and writes the report. The merge path plays
 * nothing: it reads the runs.csv of several shards, refuses races that occur twice and writes the
 * same kind of report.
 */
#include "bots/farm/balance_command.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "bots/farm/farm_world.h"
#include "bots/farm/report.h"
#include "bots/farm/runs_table.h"
#include "bots/farm/seed_hash.h"
#include "bots/profiles/player_model.h"
#include "platform/store/current_store.h"

namespace swell {

const char* BalanceUsage() {
  return R"(Usage:
  swellsprint balance --runs N [--jobs J] [--profiles LIST] [--layouts LIST] [--shard K/M] --out DIR
  swellsprint balance merge --out DIR SHARD_DIR...

Plays every chosen layout N times per profile, each race seeded from (layout,
profile, run), in J worker processes, and writes DIR/runs.csv, DIR/summary.csv,
DIR/report.html and its charts as PNG files. Progress goes to the terminal
(stderr); stdout gets one summary line.

  --runs N          races per layout and profile (1 to 1000000)
  --jobs J          worker processes (default: the machine's cores)
  --profiles LIST   comma-separated: hands-free,casual,sharp (default: all three)
  --layouts LIST    layout numbers from 1 (layout N is --level N-1), with ranges:
                    1,3,5-8 (default: every layout of the level list)
  --shard K/M       play only the K-th of M equal shares of the races (1 <= K <= M);
                    `balance merge` joins the shards' folders into the same files
  --out DIR         the report's folder (created)
  --assets DIR      the game data folder
)";
}

namespace {

struct FarmOptions {
  // Zero stands for "not given" in both counts: ParseCount refuses 0 for these options, so
  // ParseFarm can test for it after the loop.
  int runs = 0;
  int jobs = 0;
  std::vector<std::string> profiles;
  std::vector<int> layouts;  // empty: every layout
  // The shard number counts from 1, and the default 1 of 1 selects every race.
  int shard = 1, shards = 1;
  std::string out;
};

// Accepts a whole decimal number between `least` and `most` and leaves `out` untouched otherwise.
// The end pointer must reach the end of the string, so "12x" fails, as do an empty string and
// "+5", which from_chars does not take. Parsing into a long long lets the range test run before
// the value is narrowed to int.
bool ParseCount(const std::string& s, int& out, int least, int most) {
  long long v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || v < least || v > most) return false;
  out = static_cast<int>(v);
  return true;
}

// An empty item in the middle is kept and one after a final comma is not: "a,,b" gives "a", "" and
// "b", while "a,b," gives "a" and "b". An empty string gives no items.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

// The set sorts the numbers and drops repeats, so "5-8,3,6" becomes 3, 5, 6, 7, 8. RunFarm relies
// on this ascending order when it takes the last element as the largest. The cap of 100000 bounds
// the size of a range; whether a layout exists is checked later against the real count.
bool ParseLayouts(const std::string& s, std::vector<int>& layouts) {
  std::set<int> chosen;
  for (const std::string& item : SplitList(s)) {
    const size_t dash = item.find('-');
    int from = 0, to = 0;
    if (dash == std::string::npos) {
      if (!ParseCount(item, from, 1, 100000)) return false;
      to = from;
    } else if (!ParseCount(item.substr(0, dash), from, 1, 100000) ||
               !ParseCount(item.substr(dash + 1), to, from, 100000)) {
      return false;
    }
    for (int l = from; l <= to; ++l) chosen.insert(l);
  }
  layouts.assign(chosen.begin(), chosen.end());
  return !layouts.empty();
}

// Empty on success, else what is wrong.
std::string ParseFarm(const std::vector<std::string>& args, FarmOptions& o,
                      std::string& assetsDir) {
  // Every option takes a value: they come in pairs.
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Only the last argument can lack a value, and `hasValue` tells that case from a value that is
    // an empty string.
    const std::string v = hasValue ? args[i + 1] : "";
    if (a == "--runs") {
      if (!hasValue || !ParseCount(v, o.runs, 1, 1000000))
        return "--runs needs a number of races (1 or more)";
    } else if (a == "--jobs") {
      if (!hasValue || !ParseCount(v, o.jobs, 1, 1024))
        return "--jobs needs a number of workers (1 to 1024)";
    } else if (a == "--profiles") {
      if (!hasValue || v.empty()) return "--profiles needs a list of profiles";
      // A second --profiles replaces the first list instead of adding to it, as a second --layouts
      // also does.
      o.profiles.clear();
      for (const std::string& p : SplitList(v)) {
        // The model is made only to find out whether the name is known; it is dropped at once.
        if (!MakePlayerModel(p, 0)) {
          return "unknown profile '" + p + "' (profiles: " + PlayerModelList() + ")";
        }
        // A repeated name is skipped, since it would plan the same races twice.
        if (std::find(o.profiles.begin(), o.profiles.end(), p) == o.profiles.end())
          o.profiles.push_back(p);
      }
    } else if (a == "--layouts") {
      if (!hasValue || !ParseLayouts(v, o.layouts))
        return "--layouts needs layout numbers from 1, such as 1,3,5-8";
    } else if (a == "--shard") {
      const size_t slash = v.find('/');
      // M is parsed before K because it is the upper limit for K: "2/4" sets shards to 4 and then
      // accepts a shard from 1 to 4.
      if (!hasValue || slash == std::string::npos ||
          !ParseCount(v.substr(slash + 1), o.shards, 1, 100000) ||
          !ParseCount(v.substr(0, slash), o.shard, 1, o.shards))
        return "--shard needs K/M with 1 <= K <= M, such as 2/4";
    } else if (a == "--out") {
      if (!hasValue || v.empty()) return "--out needs a folder";
      o.out = v;
    } else if (a == "--assets") {
      if (!hasValue) return "--assets needs a folder";
      assetsDir = v;
    } else {
      return "unknown option '" + a + "'";
    }
  }
  if (o.runs == 0) return "--runs is missing";
  if (o.out.empty()) return "--out is missing";
  if (o.profiles.empty()) {
    for (std::string_view p : PlayerModelNames()) o.profiles.emplace_back(p);
  }
  // Canonical order: that of PlayerModelNames.
  std::vector<std::string> ordered;
  // The order typed on the command line is dropped here, so shards started with the same profiles
  // in a different order still number the races alike and their shares do not overlap.
  for (std::string_view p : PlayerModelNames()) {
    if (std::find(o.profiles.begin(), o.profiles.end(), p) != o.profiles.end())
      ordered.emplace_back(p);
  }
  o.profiles = ordered;
  // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of one
  // worker.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return "";
}

// What the worker processes tell the farm, one line each:
//   R <runs.csv row>     a race
//   M <races> <KiB> <frames>  resident memory after that many races, the race's frames
//   E <message>          a race that could not be played
struct WorkerPipe {
  pid_t pid = -1;
  // The parent's read end; -1 once the worker has closed its side and the parent has closed this
  // one.
  int fd = -1;
  // Bytes received after the last newline, kept until the rest of the line arrives.
  std::string pending;
};

// The body of a worker process. It plays races first, first + step, first + 2 * step and so on:
// with 10 races and 4 workers, the worker with first = 1 plays races 1, 5 and 9. The strides of
// all workers cover the list without overlap, so no process has to hand out work.
[[noreturn]] void RunWorker(const std::vector<PlannedRace>& races, size_t first, size_t step,
                            const std::string& assetsDir, int fd) {
  std::FILE* out = fdopen(fd, "w");
  int status = 0;
  {
    FarmWorld world(assetsDir);
    int played = 0;
    for (size_t i = first; i < races.size(); i += step) {
      RaceRecord record;
      std::string error;
      if (!world.Play(races[i], record, error)) {
        // A message is one line in the pipe, and a scene error can span several lines, so newlines
        // become spaces.
        for (char& c : error) c = c == '\n' ? ' ' : c;
        std::fprintf(out, "E %s\n", error.c_str());
        status = 1;
        break;
      }
      ++played;
      std::fprintf(out, "R %s\nM %d %ld %lld\n", RunsRow(record).c_str(), played, ResidentKiB(),
                   static_cast<long long>(world.LastRaceFrames()));
      // Flushed after each race so that the parent sees the row now, not when the buffer fills;
      // the progress bar counts these rows.
      std::fflush(out);
    }
  }
  std::fclose(out);
  // _Exit skips the exit handlers and static destructors that the child inherited from the parent
  // by fork.
  std::_Exit(status);
}

class ProgressBar {
 public:
  ProgressBar(size_t total, bool shown) : total_(total), shown_(shown) {}
  void Show(size_t done, bool final = false) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // At most one redraw in 100 ms, except for the final call, which must leave the finished count
    // on the screen.
    if (!final && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    constexpr int kWidth = 40;
    // With 30 of 120 races done, 40 * 30 / 120 fills 10 of the 40 cells. A total of zero shows a
    // full bar and avoids the division.
    const int filled = total_ == 0 ? kWidth : static_cast<int>(kWidth * done / total_);
    // The carriage return puts the cursor back at the start of the line, so each drawing covers
    // the one before.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu races", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total_);
    if (final) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  size_t total_;
  bool shown_;
  std::chrono::steady_clock::time_point last_{};
};

// What RunWorkers hands back. `error` keeps the first problem met, and RunFarm uses the other
// fields only when it is empty.
struct FarmResult {
  std::vector<RaceRecord> rows;
  long memoryGrowthKiB = 0;  // largest growth of a worker after its warm-up races
  long long frames = 0;      // engine frames of every race
  std::string error;
};

// Races after which a worker's memory is taken as its settled size.
constexpr int kWarmUpRaces = 20;

// Forks the workers, collects their lines and waits for them to end. The rows come back in order
// of arrival, which differs from run to run, so the caller has to sort them.
FarmResult RunWorkers(const std::vector<PlannedRace>& races, int jobs,
                      const std::string& assetsDir) {
  FarmResult result;
  // No more workers than races; with no races at all, no worker starts and the read loop is
  // skipped.
  const size_t workers = std::min<size_t>(static_cast<size_t>(jobs), races.size());
  std::vector<WorkerPipe> pipes;
  // Output still in a stdio buffer would be copied into each child by fork, so the buffers are
  // emptied first.
  std::fflush(nullptr);
  for (size_t w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      result.error = std::string("cannot start a worker: ") + std::strerror(errno);
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // The child has inherited the read ends of the workers started before it and has no use for
      // them.
      for (const WorkerPipe& p : pipes) close(p.fd);
      RunWorker(races, w, workers, assetsDir, fds[1]);
    }
    // The parent must give up its copy of the write end, before the next fork too: a pipe reports
    // end of file only when no process holds its write end, and the loop below ends on that.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      result.error = std::string("cannot start a worker: ") + std::strerror(errno);
      break;
    }
    pipes.push_back({pid, fds[0], ""});
  }
  ProgressBar bar(races.size(), isatty(STDERR_FILENO) != 0);
  std::map<pid_t, long> settled;
  size_t open = pipes.size();
  while (open > 0) {
    std::vector<pollfd> polls;
    for (const WorkerPipe& p : pipes) {
      if (p.fd >= 0) polls.push_back({p.fd, POLLIN, 0});
    }
    if (poll(polls.data(), polls.size(), -1) < 0) {
      // A signal that interrupts poll is no failure; the list of descriptors is built anew and the
      // wait starts over.
      if (errno == EINTR) continue;
      result.error = std::string("waiting for the workers: ") + std::strerror(errno);
      break;
    }
    for (WorkerPipe& p : pipes) {
      if (p.fd < 0) continue;
      // `polls` holds only the open pipes, so its positions do not match those of `pipes` and
      // entries are paired by descriptor.
      const auto it =
          std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == p.fd; });
      if (it == polls.end() || it->revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(p.fd, buffer, sizeof buffer);
      // Zero means that the worker has closed its end, normally by exiting; a read error is
      // handled the same way, and the exit status checked later tells how the worker ended.
      if (n <= 0) {
        close(p.fd);
        p.fd = -1;
        --open;
        continue;
      }
      p.pending.append(buffer, static_cast<size_t>(n));
      size_t start = 0;
      // A read can end anywhere in a line. From "R a\nM 1" the loop takes "R a" and leaves "M 1"
      // in `pending`, where the next read completes it.
      for (size_t end; (end = p.pending.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = p.pending.substr(start, end - start);
        if (line.rfind("R ", 0) == 0) {
          RaceRecord record;
          std::string what;
          if (ParseRunsRow(line.substr(2), record, what)) {
            result.rows.push_back(std::move(record));
          } else if (result.error.empty()) {
            result.error = "a worker sent a bad row (" + what + "): " + line.substr(2);
          }
        } else if (line.rfind("M ", 0) == 0) {
          int racesDone = 0;
          long kib = 0;
          long long frames = 0;
          if (std::sscanf(line.c_str(), "M %d %ld %lld", &racesDone, &kib, &frames) == 3) {
            result.frames += frames;
            // The size after race 20 is the baseline, and only later races are compared with it:
            // 50000 KiB then and 50300 KiB after race 35 is a growth of 300. A worker that plays
            // 20 races or fewer adds nothing to the figure.
            if (racesDone == kWarmUpRaces) settled[p.pid] = kib;
            if (racesDone > kWarmUpRaces && settled.count(p.pid) != 0) {
              result.memoryGrowthKiB = std::max(result.memoryGrowthKiB, kib - settled[p.pid]);
            }
          }
        } else if (line.rfind("E ", 0) == 0 && result.error.empty()) {
          result.error = line.substr(2);
        }
      }
      p.pending.erase(0, start);
      bar.Show(result.rows.size());
    }
  }
  bar.Show(result.rows.size(), true);
  for (const WorkerPipe& p : pipes) {
    int status = 0;
    // Each child is reaped, even after an error. A worker that sent an E line also exits with
    // status 1, but its message is already in `error` and is more precise than the one set here.
    waitpid(p.pid, &status, 0);
    if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && result.error.empty()) {
      result.error = WIFSIGNALED(status)
                         ? "a worker was killed by signal " + std::to_string(WTERMSIG(status))
                         : "a worker failed";
    }
  }
  // The last check: every worker may have ended well and the count must still match the plan.
  if (result.error.empty() && result.rows.size() != races.size()) {
    result.error = "the workers played " + std::to_string(result.rows.size()) + " of " +
                   std::to_string(races.size()) + " races";
  }
  return result;
}

// The number of layouts of the level list, from a probe engine in a child
// process (so this process keeps no engine, store or game state of its own).
int CountLayouts(const std::string& assetsDir) {
  int fds[2];
  if (pipe(fds) != 0) return 0;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int count = 0;
    {
      FarmWorld world(assetsDir);
      count = world.LayoutCount();
    }
    // The count travels as the raw bytes of an int, which is fine between a process and its own
    // fork.
    const ssize_t written = write(fds[1], &count, sizeof count);
    std::_Exit(written == sizeof count ? 0 : 1);
  }
  close(fds[1]);
  int count = 0;
  // A failed fork or a short read gives 0, the same answer as a scene without layouts, and RunFarm
  // stops on it.
  if (pid < 0 || read(fds[0], &count, sizeof count) != sizeof count) count = 0;
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return count;
}

int RunFarm(const std::vector<std::string>& args, std::string assetsDir, std::ostream& out,
            std::ostream& err) {
  FarmOptions o;
  const std::string problem = ParseFarm(args, o, assetsDir);
  if (!problem.empty()) {
    err << "swellsprint balance: " << problem << "\n\n" << BalanceUsage();
    return 2;
  }
  const int layoutCount = CountLayouts(assetsDir);
  if (layoutCount == 0) {
    err << "swellsprint balance: the race scene has no level list (assets: " << assetsDir << ")\n";
    return 1;
  }
  if (o.layouts.empty()) {
    for (int l = 1; l <= layoutCount; ++l) o.layouts.push_back(l);
  }
  // The list is in ascending order, so its last element is the largest.
  if (o.layouts.back() > layoutCount) {
    err << "swellsprint balance: layout " << o.layouts.back() << " is out of range: there are "
        << layoutCount << " layouts (1 to " << layoutCount << ")\n\n"
        << BalanceUsage();
    return 2;
  }
  // Every race of the farm in canonical order; shard K of M takes every M-th from the K-th.
  std::vector<PlannedRace> races;
  // The index also counts the races left to other shards, which makes the shares disjoint: shard 2
  // of 3 plays indices 1, 4, 7 and so on. The shards must be started with the same runs, profiles
  // and layouts for their shares to fit together.
  size_t index = 0;
  for (int layout : o.layouts) {
    for (const std::string& profile : o.profiles) {
      for (int run = 0; run < o.runs; ++run, ++index) {
        if (static_cast<int>(index % static_cast<size_t>(o.shards)) != o.shard - 1) continue;
        // The seed is made from the layout, profile and run alone, so neither the shard nor the
        // number of workers changes a race's seed.
        races.push_back({layout, profile, run, RaceSeed(layout, profile, run)});
      }
    }
  }
  const auto start = std::chrono::steady_clock::now();
  FarmResult result = RunWorkers(races, o.jobs, assetsDir);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Any error discards the whole farm: no report is written from part of the races.
  if (!result.error.empty()) {
    err << "swellsprint balance: " << result.error << "\n";
    return 1;
  }
  SortRuns(result.rows);
  std::string error;
  if (!WriteReport(o.out, result.rows, error)) {
    err << "swellsprint balance: " << error << "\n";
    return 1;
  }
  char line[512];
  std::snprintf(line, sizeof line,
                "balance: %zu races (%zu layouts x %zu profiles x %d runs, shard %d/%d) in %.1f s "
                "with %d workers, %.1f races/s, %lld frames; worker memory growth after %d races "
                "%+ld KiB; report in %s\n",
                result.rows.size(), o.layouts.size(), o.profiles.size(), o.runs, o.shard, o.shards,
                seconds, std::min<int>(o.jobs, static_cast<int>(races.size())),
                seconds > 0 ? static_cast<double>(result.rows.size()) / seconds : 0.0,
                result.frames, kWarmUpRaces, result.memoryGrowthKiB, o.out.c_str());
  out << line;
  return 0;
}

int RunMerge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string outDir;
  std::vector<std::string> shards;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        err << "swellsprint balance merge: --out needs a folder\n\n" << BalanceUsage();
        return 2;
      }
      outDir = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      err << "swellsprint balance merge: unknown option '" << args[i] << "'\n\n" << BalanceUsage();
      return 2;
    } else {
      shards.push_back(args[i]);
    }
  }
  if (outDir.empty() || shards.empty()) {
    err << "swellsprint balance merge: needs --out DIR and at least one shard folder\n\n"
        << BalanceUsage();
    return 2;
  }
  std::vector<RaceRecord> rows;
  // Maps each race, as (layout, profile, run), to the file it came from, so that the message about
  // a repeat can name both files.
  std::map<std::tuple<int, std::string, int>, std::string> seen;
  for (const std::string& shard : shards) {
    const std::filesystem::path file = std::filesystem::path(shard) / "runs.csv";
    std::vector<RaceRecord> part;
    std::string error;
    if (!ReadRuns(file, part, error)) {
      err << "swellsprint balance merge: " << error << "\n";
      return 2;
    }
    for (size_t i = 0; i < part.size(); ++i) {
      const auto key = std::make_tuple(part[i].layout, part[i].profile, part[i].run);
      const std::string where = file.string();
      // A race taken twice would count double in every share and mean of the report, so the merge
      // stops before it writes anything.
      if (const auto it = seen.find(key); it != seen.end()) {
        err << "swellsprint balance merge: layout " << part[i].layout << ", " << part[i].profile
            << ", run " << part[i].run << " is in both " << it->second << " and " << where << "\n";
        return 2;
      }
      seen.emplace(key, where);
    }
    rows.insert(rows.end(), part.begin(), part.end());
  }
  SortRuns(rows);
  std::string error;
  if (!WriteReport(outDir, rows, error)) {
    err << "swellsprint balance merge: " << error << "\n";
    return 1;
  }
  out << "balance merge: " << rows.size() << " races from " << shards.size()
      << " shards; report in " << outDir << "\n";
  return 0;
}

}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args, const std::string& assetsDir,
                      std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << BalanceUsage();
    return 0;
  }
  if (!args.empty() && args[0] == "merge") {
    // The word "merge" is taken off, so RunMerge sees only its own options and folders.
    return RunMerge(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  return RunFarm(args, assetsDir, out, err);
}

}  // namespace swell
