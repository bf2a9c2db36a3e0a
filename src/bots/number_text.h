#pragma once
// A number as the bots' result lines and the farm's files print it.
#include <string>

namespace swell {

// `value` printed with a printf `format` for one double ("%.2f", "%.1f%%").
std::string NumberText(const char* format, double value);

}  // namespace swell
