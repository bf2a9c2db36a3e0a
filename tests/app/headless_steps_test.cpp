#include "app/headless_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace swell {
namespace {

TEST(HeadlessSteps, LongStepsAreCutIntoGameSizedSubSteps) {
  const struct {
    float runStep;
    int subSteps;
    float subStep;
  } cases[] = {
      {1e-4f, 1, 1e-4f},    {1.0f / 60.0f, 1, 1.0f / 60.0f},
      {0.02f, 2, 0.01f},    {0.05f, 3, kGameStep},
      {0.1f, 6, kGameStep}, {1.0f / 30.0f, 2, kGameStep},
  };
  for (const auto& c : cases) {
    const HeadlessSteps steps = StepsFor(c.runStep);
    EXPECT_EQ(steps.subSteps, c.subSteps) << c.runStep;
    EXPECT_FLOAT_EQ(steps.subStep, c.subStep) << c.runStep;
    EXPECT_LE(steps.subStep, kGameStep * 1.0001f) << c.runStep;
  }
}

TEST(HeadlessSteps, FrameCapsOfTinyStepsDoNotOverflow) {
  EXPECT_EQ(RunFramesFor(300.0, 0.1f), 3000);
  EXPECT_EQ(RunFramesFor(300.0, 1.0f / 60.0f), 18000);
  EXPECT_NEAR(RunFramesFor(300.0, kMinRunStep), 3000000, 1);  // 1e-4 is not exact in a float
  // Far below anything --dt accepts, the count stays positive and exact in 64 bits.
  EXPECT_EQ(RunFramesFor(300.0, 1e-8f), static_cast<int64_t>(std::ceil(300.0 / 1e-8f - 1e-6)));
  EXPECT_GT(RunFramesFor(300.0, 1e-8f), int64_t{1} << 31);
}

}  // namespace
}  // namespace swell
