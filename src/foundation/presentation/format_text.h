#pragma once
// The authored texts with a number or name in them: `format`'s first "{0}"
// stands for `value` (a format without one is shown as it is).
#include <string>
#include <string_view>

namespace swell {

inline std::string FormatText(std::string format, std::string_view value) {
  if (const size_t at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}

}  // namespace swell
