/*
 * Splits start-up time over phases and gathers frame statistics in one process-wide state. Enable
 * starts the clock; from then on each Scope charges the time since the last mark to the phase that
 * was running, switches to its own phase, and switches back when it ends. EndStartup charges the
 * last stretch and closes the split, after which scopes do nothing. RecordFrame feeds the counters
 * and a histogram, and Report turns both halves into text.
 */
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

struct TimingState {
  bool enabled = false;
  bool startupOpen = false;
  Clock::time_point mark;
  // Kept apart from mark, which moves at every charge, so the second frame can be measured from a
  // fixed point.
  Clock::time_point enabledAt;
  // Stays negative until a second frame is recorded, and Report then leaves its line out.
  double secondFrame = -1;  // seconds from process start to the end of the second frame
  StartupPhase current = StartupPhase::Other;
  std::array<double, kStartupPhaseCount> seconds{};
  int64_t frames = 0;
  double frameSeconds = 0;
  double slowestFrame = 0;
  std::array<uint32_t, kBuckets> histogram{};
};

TimingState& State() {
  static TimingState state;
  return state;
}

// Charges the time since the last mark to the running phase.
void Charge(TimingState& s) {
  const Clock::time_point now = Clock::now();
  s.seconds[static_cast<int>(s.current)] += std::chrono::duration<double>(now - s.mark).count();
  s.mark = now;
}

// A failed clock read gives 0, so the start-up then simply counts from Enable.
double ProcessCpuSeconds() {
  timespec ts{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Finds the frame of the wanted rank by adding up buckets from the fastest. Adding 0.999999 before
// truncating rounds the rank up: for 50 frames at 0.99, 49.5 becomes rank 50. The result is the
// bucket's upper edge, so a 5.004 ms frame in bucket 500 reads as 5.01 ms, and a rank that falls
// in the last bucket reads as 200 ms.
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
  }
  return "?";
}

void StartupTimings::Enable() {
  TimingState& s = State();
  // A repeated call must not restart the clock or wipe the phase that is running.
  if (s.enabled) return;
  s.enabled = true;
  s.startupOpen = true;
  s.mark = Clock::now();
  s.enabledAt = s.mark;
  s.current = StartupPhase::Other;
  s.seconds[static_cast<int>(StartupPhase::ProcessStart)] = ProcessCpuSeconds();
}

bool StartupTimings::Enabled() {
  return State().enabled;
}

StartupTimings::Scope::Scope(StartupPhase phase) : active_(State().startupOpen) {
  if (!active_) return;
  TimingState& s = State();
  // Charge before switching, so the time up to here goes to the outer phase. With SceneBuild from
  // 0 to 50 ms and Assets nested from 10 to 30 ms, SceneBuild gets 10 + 20 = 30 ms and Assets 20
  // ms.
  Charge(s);
  previous_ = s.current;
  s.current = phase;
}

StartupTimings::Scope::~Scope() {
  TimingState& s = State();
  // EndStartup may have run inside this scope; it has already charged the time, and nothing may be
  // added after it.
  if (!active_ || !s.startupOpen) return;
  Charge(s);
  s.current = previous_;
}

void StartupTimings::EndStartup() {
  TimingState& s = State();
  if (!s.startupOpen) return;
  Charge(s);
  s.startupOpen = false;
}

void StartupTimings::RecordFrame(double seconds) {
  TimingState& s = State();
  if (!s.enabled) return;
  ++s.frames;
  if (s.frames == 2) {
    s.secondFrame = s.seconds[static_cast<int>(StartupPhase::ProcessStart)] +
                    std::chrono::duration<double>(Clock::now() - s.enabledAt).count();
  }
  s.frameSeconds += seconds;
  if (seconds > s.slowestFrame) s.slowestFrame = seconds;
  const auto bucket = static_cast<int64_t>(seconds / kBucketSeconds);
  // The index is clamped at both ends: a 350 ms frame works out near 35000 and lands in bucket
  // 19999, a negative duration in bucket 0.
  ++s.histogram[static_cast<size_t>(bucket < kBuckets ? (bucket < 0 ? 0 : bucket) : kBuckets - 1)];
}

double StartupTimings::PhaseMilliseconds(StartupPhase phase) {
  return State().seconds[static_cast<int>(phase)] * 1000.0;
}

std::string StartupTimings::Report() {
  TimingState& s = State();
  std::string out = "timings: start-up (ms)\n";
  char line[128];
  double total = 0;
  for (int i = 0; i < kStartupPhaseCount; ++i) {
    const double ms = s.seconds[i] * 1000.0;
    total += ms;
    std::snprintf(line, sizeof line, "  %-24s %8.2f\n",
                  StartupPhaseName(static_cast<StartupPhase>(i)), ms);
    out += line;
  }
  // Phases never overlap, so their sum is the whole start-up up to the last charge.
  std::snprintf(line, sizeof line, "  %-24s %8.2f%s\n", "start to first frame", total,
                s.startupOpen ? " (no frame ran)" : "");
  out += line;
  if (s.secondFrame >= 0) {
    std::snprintf(line, sizeof line, "  %-24s %8.2f\n", "start to second frame",
                  s.secondFrame * 1000.0);
    out += line;
  }
  const double mean = s.frames > 0 ? s.frameSeconds / static_cast<double>(s.frames) : 0;
  std::snprintf(line, sizeof line, "timings: frames %lld, mean %.3f ms, p99 %.3f ms, max %.3f ms\n",
                static_cast<long long>(s.frames), mean * 1000.0,
                s.frames > 0 ? Percentile(s, 0.99) * 1000.0 : 0.0, s.slowestFrame * 1000.0);
  out += line;
  return out;
}

}  // namespace swell
