#pragma once
// Numbers as text, the same on every build of the game. Floating-point
// std::to_chars and std::from_chars are missing from some C++ libraries the
// game is built with (the browser build's among them), and a formatter that
// is not shortest round-trip prints some numbers differently ("1.2e+06" for
// 1200000), which breaks text-compared traces. These give the text that
// std::to_chars(first, last, value) gives: the fewest significant digits that
// read back as the same value, fixed notation unless scientific is shorter.
#include <string>
#include <string_view>
#include <system_error>

namespace swell {

// Enough room for any float or double written by FormatShortest.
inline constexpr int kShortestTextSize = 32;

// Writes `value` (finite) from `out` on and returns the end; no terminator.
char* FormatShortest(char* out, float value);
char* FormatShortest(char* out, double value);
// The same, as a string (-0.55, not -0.5499999821).
std::string ShortestText(float value);

// Reads a whole decimal number as std::from_chars does (optional '-', digits,
// optional fraction and exponent; no spaces, '+' or hex). Returns
// std::errc::invalid_argument for text that is not one, and
// std::errc::result_out_of_range when it does not fit; `value` is kept then.
std::errc ParseNumber(std::string_view text, float& value);
std::errc ParseNumber(std::string_view text, double& value);

}  // namespace swell
