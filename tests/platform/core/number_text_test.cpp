/*
 * Checks number formatting and parsing against fixed tables and against the standard library.
 * Formatting goes through two small helpers that turn a value into a string, one by FormatShortest
 * and one by std::to_chars, and the seeded test demands equal text from both. Parsing is checked
 * for its error code and for what it leaves in the output variable.
 */
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace swell {
namespace {

template <class T>
std::string Shortest(T value) {
  // The string is built from the buffer and the result of FormatShortest, so the text needs no
  // terminating zero.
  char buf[kShortestTextSize];
  return std::string(buf, FormatShortest(buf, value));
}

template <class T>
std::string Reference(T value) {
  // Without a format or precision, std::to_chars writes the shortest text that reads back as the
  // same value. Such text fits easily in 64 bytes for a float or a double, so the error code is
  // not looked at.
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// The shorter of the fixed and scientific forms wins, and a tie goes to fixed. 0.001 and 1e-03
// both take five characters, so 0.001 stays; 0.0001 takes six against five for 1e-04, so it turns
// scientific.
TEST(NumberText, FloatsAsTraceTextShowsThem) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {0.02f, "0.02"},
      {1200000.0f, "1200000"},
      {1e10f, "1e+10"},
      {68719476736.0f, "68719476736"},
      {123456.7f, "123456.7"},
      {1.5e-7f, "1.5e-07"},
      {-3.25f, "-3.25"},
      {0.1f, "0.1"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

TEST(NumberText, DoublesAsTraceTextShowsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},       {1.0 / 3.0, "0.3333333333333333"},  {1e100, "1e+100"},
      {5e-324, "5e-324"}, {123456789012.5, "123456789012.5"}, {-2.5e-5, "-2.5e-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

// Bit patterns cover every exponent, so the narrow-gap powers of two and the
// switch between fixed and scientific forms are all met.
TEST(NumberText, AgreesWithTheStandardLibraryOnSeededValues) {
  // The fixed seed gives the same bit patterns on each run, and the bits printed on failure are
  // enough to rebuild the value.
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = static_cast<uint32_t>(random());
    // The mask keeps the sign and exponent and clears the 23 fraction bits: 0x40490FDB, about
    // 3.14, becomes 0x40000000, which is 2.
    if (i % 8 == 0) bits &= 0xFF800000u;  // a power of two
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    // Random exponent bits can also form infinities and NaNs, which are left out of the
    // comparison.
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(Shortest(f), Reference(f)) << bits;
  }
  for (int i = 0; i < 50000; ++i) {
    uint64_t bits = random();
    if (i % 8 == 0) bits &= 0xFFF0000000000000ull;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    ASSERT_EQ(Shortest(d), Reference(d)) << bits;
  }
  // The magnitudes a trace holds (positions, speeds, times), densely.
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int i = 0; i < 100000; ++i) {
    // Scales a fraction by a power of two: 0.75 with exponent 3 gives 6.
    const double d = std::ldexp(unit(random), exponent(random));
    ASSERT_EQ(Shortest(d), Reference(d)) << d;
    const float f = static_cast<float>(d);
    ASSERT_EQ(Shortest(f), Reference(f)) << f;
  }
}

TEST(NumberText, ParsesWholeDecimalNumbersOnly) {
  const struct {
    const char* text;
    std::errc error;
    double value;
  } cases[] = {
      {"1.5", std::errc(), 1.5},
      {"-0.25", std::errc(), -0.25},
      {"2e3", std::errc(), 2000},
      {".5", std::errc(), 0.5},
      {"", std::errc::invalid_argument, 7},
      {"+1", std::errc::invalid_argument, 7},
      {" 1", std::errc::invalid_argument, 7},
      {"1.5x", std::errc::invalid_argument, 7},
      {"1e999", std::errc::result_out_of_range, 7},
  };
  for (const auto& c : cases) {
    // Starts at 7, the value the failing rows expect, so those rows prove that an error leaves the
    // output untouched.
    double value = 7;
    EXPECT_EQ(ParseNumber(c.text, value), c.error) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    float f = 7;
    EXPECT_EQ(ParseNumber(c.text, f), c.error) << c.text;
    EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
  }
}

}  // namespace
}  // namespace swell
