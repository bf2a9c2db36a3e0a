/*
 * Checks how a page's query string becomes options, each case comparing the whole result, defaults
 * and ignored names included.
 */
#include "web/page_options.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

// The expected options for one query; a parameter that is absent or refused is expected at its
// default, such as seed 1 or draw on.
struct Case {
  const char* query;
  int levels;
  uint64_t seed;
  bool trace;
  int positions;
  bool autoplay;
  bool draw;
  std::vector<std::string> ignored;
};

// The leading question mark is optional, and the empty piece in "&&" is skipped without being
// reported. Refused names are listed in query order with repeats, so "levels" appears twice.
TEST(PageOptions, ReadsTheUrlParametersAndNamesTheRest) {
  const Case cases[] = {
      {"", 0, 1, false, 0, false, true, {}},
      {"?levels=3&seed=5", 3, 5, false, 0, false, true, {}},
      {"levels=3&seed=5&trace=console", 3, 5, true, 0, false, true, {}},
      {"?trace-positions=10&autoplay=1&draw=0", 0, 1, false, 10, true, false, {}},
      {"?autoplay&&seed=18446744073709551615", 0, 18446744073709551615u, false, 0, true, true, {}},
      // Percent-encoded names and values read as their text.
      {"?%6Cevels=%32&trace=cons%6Fle", 2, 1, true, 0, false, true, {}},
      // Unknown names, and known ones with values that are not theirs.
      {"?colour=red&levels=0&seed=-1&trace=file&levels=2x&autoplay=maybe&x%zz",
       0,
       1,
       false,
       0,
       false,
       true,
       {"colour", "levels", "seed", "trace", "levels", "autoplay", "x%zz"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const PageOptions o = ParsePageOptions(c.query);
    EXPECT_EQ(o.levels, c.levels);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.traceToConsole, c.trace);
    EXPECT_EQ(o.tracePositions, c.positions);
    EXPECT_EQ(o.autoplay, c.autoplay);
    EXPECT_EQ(o.draw, c.draw);
    EXPECT_EQ(o.ignored, c.ignored);
  }
}

}  // namespace
}  // namespace swell
