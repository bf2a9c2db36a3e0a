// The places shown on the result panels.
#include "race/goal/race_result_label.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

// Checks that the ending follows the last digit (101 gives 101st), except for places ending in 11,
// 12 or 13, which take "th" (111 gives 111th).
TEST(RaceResultLabel, WritesPlacesAsOrdinals) {
  const struct {
    int rank;
    const char* text;
  } cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},    {4, "4th"},   {11, "11th"},
               {12, "12th"},   {13, "13th"},   {21, "21st"},  {22, "22nd"}, {101, "101st"},
               {111, "111th"}, {112, "112th"}, {123, "123rd"}};
  for (const auto& c : cases) EXPECT_EQ(OrdinalText(c.rank), c.text) << c.rank;
}

}  // namespace
}  // namespace swell
