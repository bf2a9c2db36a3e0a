#include "platform/core/world_value.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

constexpr WorldValue<struct TestFlag, bool> flag{};
constexpr WorldValue<struct TestCount, int> count{};

// Each engine has its own values, starting value-initialised; outside any
// engine a standalone value is kept.
TEST(WorldValue, EveryWorldStartsFreshAndNeverSeesAnother) {
  flag = true;
  count = 7;
  {
    Engine first;
    EXPECT_FALSE(flag);
    EXPECT_EQ(count, 0);
    flag = true;
    count = count + 2;
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 2);
  }
  {
    Engine second;
    EXPECT_FALSE(flag) << "a new world never sees the last one's values";
    EXPECT_EQ(count, 0);
  }
  EXPECT_TRUE(flag);
  EXPECT_EQ(count, 7);
}

}  // namespace
}  // namespace swell
