/*
 * Feeds positions and time steps to a TrailHistory and checks which points it keeps and for how
 * long. An Update lets time pass, drops points older than the lifetime and, while emitting, may
 * keep the new position. Points are indexed from oldest to newest, and their age drives the width
 * of the trail.
 */
#include "platform/fx/trail_history.h"

#include <gtest/gtest.h>

namespace swell {
namespace {

TrailConfig Config() {
  TrailConfig config;
  config.capacity = 8;
  config.lifetime = 0.5f;
  config.minVertexDistance = 0.1f;
  return config;
}

TEST(TrailHistory, RecordsOnlyWhileEmittingAndOnlyWhenMovedFarEnough) {
  TrailHistory trail(Config());
  trail.Update(0.1f, {0, 0, 0});
  trail.Update(0.1f, {0, 0, 1});
  EXPECT_EQ(trail.PointCount(), 0);

  trail.SetEmitting(true);
  // Distance counts from the last kept point, not from the last update: 1.25 is only 0.05 from 1.2
  // and is skipped, 1.35 is 0.15 away and is kept.
  const float zs[] = {1.0f, 1.05f, 1.2f, 1.25f, 1.35f};
  for (float z : zs) trail.Update(0.05f, {0, 0, z});
  ASSERT_EQ(trail.PointCount(), 3);  // 1.0, 1.2, 1.35
  EXPECT_FLOAT_EQ(trail.Point(0).position.z, 1.0f);
  EXPECT_FLOAT_EQ(trail.Point(1).position.z, 1.2f);
  EXPECT_FLOAT_EQ(trail.Point(2).position.z, 1.35f);

  trail.SetEmitting(false);
  trail.Update(0.05f, {0, 0, 5});
  EXPECT_EQ(trail.PointCount(), 3);
}

TEST(TrailHistory, PointsExpireByLifetimeWhetherEmittingOrNot) {
  for (bool emitting : {true, false}) {
    TrailHistory trail(Config());
    trail.SetEmitting(true);
    trail.Update(0.1f, {0, 0, 0});
    trail.Update(0.2f, {0, 0, 1});
    trail.SetEmitting(emitting);
    // Standing still keeps nothing new; the two points age out 0.5 s after they were kept.
    trail.Update(0.35f, {0, 0, 1});
    EXPECT_EQ(trail.PointCount(), 1) << emitting;
    // The points were kept at 0.1 s and 0.3 s and it is now 0.65 s. The first is 0.55 s old and
    // gone; the second is 0.35 s old, which is 0.7 of its life.
    EXPECT_NEAR(trail.AgeFraction(0), 0.7f, 1e-4f);
    EXPECT_NEAR(trail.WidthAt(trail.AgeFraction(0)), 0.4f * 0.3f, 1e-4f);
    trail.Update(0.2f, {0, 0, 1});
    // The last old point is now 0.55 s old and gone. With no point left to measure from, an
    // emitting trail keeps the current position even though it has not moved.
    EXPECT_EQ(trail.PointCount(), emitting ? 1 : 0) << emitting;
  }
}

TEST(TrailHistory, FullRingDropsTheOldestPoint) {
  TrailConfig config = Config();
  config.capacity = 4;
  TrailHistory trail(config);
  trail.SetEmitting(true);
  for (int i = 0; i < 6; ++i) trail.Update(0.01f, {0, 0, static_cast<float>(i)});
  ASSERT_EQ(trail.PointCount(), 4);
  // Of the positions 0 to 5 the ring of four holds 2 to 5, with index 0 as the oldest.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(trail.Point(i).position.z, i + 2.0f);
}

TEST(TrailHistory, AgesStayExactOverALongSession) {
  TrailHistory trail(Config());
  trail.SetEmitting(true);
  for (int i = 0; i < 200000; ++i) trail.Update(0.01f, {0, 0, i * 0.2f});
  ASSERT_GT(trail.PointCount(), 0);
  EXPECT_NEAR(trail.Age(trail.PointCount() - 1), 0.0f, 1e-4f);
  // The run lasts 2000 s. A float clock moves in steps of about 0.00012 s there, far coarser than
  // the tolerance of 0.00002, so summing time in a float would fail.
  EXPECT_NEAR(trail.Age(trail.PointCount() - 2), 0.01f, 2e-5f);
}

}  // namespace
}  // namespace swell
