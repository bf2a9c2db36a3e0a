// The input script parser: any text gives events or "line N: ..." errors; the
// line-by-line reader agrees with the whole-text parser; parsed events write
// back to lines that parse to the same events.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto events = ParseInputScript(text, &error);
  FUZZ_CHECK(events || error.rfind("line ", 0) == 0);
  std::istringstream stream(text);
  std::string streamError;
  const auto streamed = ReadInputScript(stream, &streamError);
  FUZZ_CHECK(events.has_value() == streamed.has_value());
  if (!events) {
    FUZZ_CHECK(error == streamError);
    return 0;
  }
  FUZZ_CHECK(*events == *streamed);
  std::string written;
  for (const auto& event : *events) written += FormatInputScriptLine(event) + "\n";
  const auto again = ParseInputScript(written, &error);
  FUZZ_CHECK(again && *again == *events);
  return 0;
}
