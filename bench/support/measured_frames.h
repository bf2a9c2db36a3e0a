#pragma once
// The measured loop of a frame benchmark: `frame` once per iteration, and the
// heap allocations it made reported as the counter "allocs_per_frame".
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.h"

namespace swell::bench {

// Kept out of line, so that a profiler can collect the measured frames alone
// (callgrind --toggle-collect='*RunMeasuredFrames*').
template <class Frame>
__attribute__((noinline)) void RunMeasuredFrames(benchmark::State& state, Frame frame) {
  const uint64_t before = AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(frames > 0 ? allocations / static_cast<double>(frames) : 0);
}

}  // namespace swell::bench
