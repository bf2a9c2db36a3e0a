#pragma once
// The page's URL parameters, the browser's counterpart of the command line:
//
//   ?levels=N      the bot plays N levels through the real screens (--levels N)
//   &seed=S        the run's seed (--seed S)
//   &trace=console every trace event as a console line, as --trace writes it
//   &draw=0        a bot run draws nothing, as a headless run
//   &trace-positions=N  a runner.pos event every N frames (--trace-positions N)
//   &autoplay=1    the autoplay bot races in real time (--autoplay)
//   &bench=1       frame times and heap figures for the budget script
//
// Anything else is ignored and named in one console warning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swell {

struct PageOptions {
  int levels = 0;
  uint64_t seed = 1;
  bool traceToConsole = false;
  int tracePositions = 0;
  bool autoplay = false;
  bool draw = true;
  bool bench = false;
  // Names of parameters not understood, or with a value that is not theirs.
  std::vector<std::string> ignored;
};

// Reads a query string ("?a=1&b=2", the leading "?" optional; values may be
// percent-encoded).
PageOptions ParsePageOptions(std::string_view query);

}  // namespace swell
