#include "platform/core/startup_timings.h"

#include <time.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace swell {

namespace {

using Clock = std::chrono::steady_clock;

// Frame durations in 10-microsecond buckets up to 200 ms (slower frames share
// the last one): a percentile without storing every frame or allocating.
constexpr double kBucketSeconds = 10e-6;
constexpr int kBuckets = 20000;

// One thread's phases: the running one and the time charged to each.
struct Lane {
  Clock::time_point mark;
  StartupPhase current = StartupPhase::Other;
  std::array<double, kStartupPhaseCount> seconds{};
};

struct TimingState {
  bool enabled = false;
  bool startupOpen = false;
  Clock::time_point enabledAt;
  double secondFrame = -1;  // seconds from process start to the end of the second frame
  Lane main;
  Lane beside;
  double besideWall = -1;  // the side thread's whole time, once it ended
  int64_t frames = 0;
  double frameSeconds = 0;
  double slowestFrame = 0;
  std::array<uint32_t, kBuckets> histogram{};
};

TimingState& State() {
  static TimingState state;
  return state;
}

// The lane the calling thread charges; none on threads that did not declare one.
thread_local Lane* t_lane = nullptr;

// Charges the time since the lane's last mark to its running phase.
void Charge(Lane& lane) {
  const Clock::time_point now = Clock::now();
  lane.seconds[static_cast<int>(lane.current)] +=
      std::chrono::duration<double>(now - lane.mark).count();
  lane.mark = now;
}

double ProcessCpuSeconds() {
  timespec ts{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Percentile(const TimingState& s, double fraction) {
  const auto wanted = static_cast<int64_t>(fraction * static_cast<double>(s.frames) + 0.999999);
  int64_t seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += s.histogram[i];
    if (seen >= wanted) return (i + 1) * kBucketSeconds;
  }
  return s.slowestFrame;
}

}  // namespace

const char* StartupPhaseName(StartupPhase phase) {
  switch (phase) {
    case StartupPhase::ProcessStart:
      return "process start to main";
    case StartupPhase::Assets:
      return "assets";
    case StartupPhase::SceneBuild:
      return "scene build";
    case StartupPhase::Audio:
      return "audio";
    case StartupPhase::Fonts:
      return "fonts";
    case StartupPhase::Window:
      return "window";
    case StartupPhase::FirstFrame:
      return "first frame";
    case StartupPhase::Other:
      return "other";
    case StartupPhase::WaitSetup:
      return "waiting for the set-up";
  }
  return "?";
}

void StartupTimings::Enable() {
  TimingState& s = State();
  if (s.enabled) return;
  s.enabled = true;
  s.startupOpen = true;
  s.main.mark = Clock::now();
  s.enabledAt = s.main.mark;
  s.main.current = StartupPhase::Other;
  s.main.seconds[static_cast<int>(StartupPhase::ProcessStart)] = ProcessCpuSeconds();
  t_lane = &s.main;
}

bool StartupTimings::Enabled() {
  return State().enabled;
}

StartupTimings::Scope::Scope(StartupPhase phase)
    : active_(State().startupOpen && t_lane != nullptr) {
  if (!active_) return;
  Charge(*t_lane);
  previous_ = t_lane->current;
  t_lane->current = phase;
}

StartupTimings::Scope::~Scope() {
  if (!active_ || !State().startupOpen || t_lane == nullptr) return;
  Charge(*t_lane);
  t_lane->current = previous_;
}

StartupTimings::SideThread::SideThread() : active_(State().startupOpen && t_lane == nullptr) {
  if (!active_) return;
  Lane& lane = State().beside;
  lane.mark = Clock::now();
  lane.current = StartupPhase::Other;
  t_lane = &lane;
}

StartupTimings::SideThread::~SideThread() {
  if (!active_) return;
  TimingState& s = State();
  Charge(s.beside);
  double total = 0;
  for (double seconds : s.beside.seconds) total += seconds;
  s.besideWall = total;
  t_lane = nullptr;
}

void StartupTimings::EndStartup() {
  TimingState& s = State();
  if (!s.startupOpen) return;
  Charge(s.main);
  s.startupOpen = false;
}

void StartupTimings::RecordFrame(double seconds) {
  TimingState& s = State();
  if (!s.enabled) return;
  ++s.frames;
  if (s.frames == 2) {
    s.secondFrame = s.main.seconds[static_cast<int>(StartupPhase::ProcessStart)] +
                    std::chrono::duration<double>(Clock::now() - s.enabledAt).count();
  }
  s.frameSeconds += seconds;
  if (seconds > s.slowestFrame) s.slowestFrame = seconds;
  const auto bucket = static_cast<int64_t>(seconds / kBucketSeconds);
  ++s.histogram[static_cast<size_t>(bucket < kBuckets ? (bucket < 0 ? 0 : bucket) : kBuckets - 1)];
}

double StartupTimings::PhaseMilliseconds(StartupPhase phase) {
  return State().main.seconds[static_cast<int>(phase)] * 1000.0;
}

std::string StartupTimings::Report() {
  TimingState& s = State();
  std::string out = "timings: start-up (ms)\n";
  char line[128];
  double total = 0;
  for (int i = 0; i < kStartupPhaseCount; ++i) {
    const double ms = s.main.seconds[i] * 1000.0;
    total += ms;
    std::snprintf(line, sizeof line, "  %-24s %8.2f\n",
                  StartupPhaseName(static_cast<StartupPhase>(i)), ms);
    out += line;
  }
  std::snprintf(line, sizeof line, "  %-24s %8.2f%s\n", "start to first frame", total,
                s.startupOpen ? " (no frame ran)" : "");
  out += line;
  if (s.secondFrame >= 0) {
    std::snprintf(line, sizeof line, "  %-24s %8.2f\n", "start to second frame",
                  s.secondFrame * 1000.0);
    out += line;
  }
  if (s.besideWall >= 0) {
    std::snprintf(line, sizeof line, "  %-24s %8.2f:", "set-up beside the window",
                  s.besideWall * 1000.0);
    out += line;
    for (int i = 0; i < kStartupPhaseCount; ++i) {
      if (s.beside.seconds[i] <= 0) continue;
      std::snprintf(line, sizeof line, " %s %.2f", StartupPhaseName(static_cast<StartupPhase>(i)),
                    s.beside.seconds[i] * 1000.0);
      out += line;
    }
    out += "\n";
  }
  const double mean = s.frames > 0 ? s.frameSeconds / static_cast<double>(s.frames) : 0;
  std::snprintf(line, sizeof line, "timings: frames %lld, mean %.3f ms, p99 %.3f ms, max %.3f ms\n",
                static_cast<long long>(s.frames), mean * 1000.0,
                s.frames > 0 ? Percentile(s, 0.99) * 1000.0 : 0.0, s.slowestFrame * 1000.0);
  out += line;
  return out;
}

}  // namespace swell
