#pragma once
// One headless run of the real game fed by an input script, its trace written
// to `data`'s trace.jsonl: what the shell's run tests read back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/command_line.h"
#include "app/run.h"
#include "economy/money/money_manager.h"
#include "support/test_support.h"

namespace swell::testing {

// Plays `seconds` of game time from `script` (input-script lines) on the save
// in `data`; the run's own output is swallowed.
inline void RunScripted(const TempDir& data, const std::string& script, double seconds) {
  std::ofstream(data.File("input.jsonl")) << script;
  const ParseResult parsed =
      ParseCommandLine({"--headless", "--assets", AssetsDir(), "--data-dir", data.Path().string(),
                        "--input", data.File("input.jsonl"), "--trace", data.File("trace.jsonl"),
                        "--frames", std::to_string(static_cast<int>(seconds * 60))});
  ASSERT_TRUE(parsed.options) << parsed.error;
  MoneyManager::ResetProcessState();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunGame(*parsed.options), 0);
  ::testing::internal::GetCapturedStdout();
}

}  // namespace swell::testing
