// Growth of head, chest and feet: the scale arithmetic, the bones' tweens,
// the size-up particle, the refusals and what a refusal does to the race.
#include <gtest/gtest.h>

#include <vector>

#include "race/race_fixture.h"

namespace swell {
namespace {

// Applies signed size changes to one part of a runner at a time, then checks the scales the runner
// reports at once and those its bones reach after tweening. The head bone hangs below the chest
// bone, so the visible head is head scale times chest scale, and the expected numbers keep that
// product independent of the chest. Accepted growth also moves the size-up particle to the grown
// part. A refused change leaves scales and particle alone, but stops the runner and leads to the
// level's completion.
class RunnerGrowth : public testing::RaceTest {};

struct Op {
  char part;  // 'H' head, 'C' chest, 'F' foot
  float value;
  bool accepted;
};

// The three scales are the runner's own values, not sizes on screen: after one chest item the head
// is at 1 / 1.75 = 0.571. The stock also counts a refused head change, so it can end at -1.
struct GrowthCase {
  const char* name;
  std::vector<Op> ops;
  float head, chest, foot;
  int headStock;
  const char* particleBone;  // where the size-up particle ends up; null: not moved
};

bool Apply(Player& runner, const Op& op) {
  switch (op.part) {
    case 'H':
      return runner.FluctHead(op.value);
    case 'C':
      return runner.FluctChest(op.value);
    default:
      return runner.FluctFoot(op.value);
  }
}

// A head change is divided by the chest scale: after a chest item, +0.75 adds 0.429 to 0.571,
// giving 1.0 and a visible head of 1.75. With the same chest, -0.75 would leave 0.143 and is
// refused. The chest item itself may push the head under 0.9, because the limit applies to the
// part being changed.
TEST_F(RunnerGrowth, ScalesKeepTheVisibleHeadAndRefuseShrinkingBelowNineTenths) {
  const float third = 1 / 1.75f;
  const GrowthCase cases[] = {
      {"chest", {{'C', 0.75f, true}}, third, 1.75f, 1, 0, "chest"},
      {"chest then head",
       {{'C', 0.75f, true}, {'H', 0.75f, true}},
       third + 0.75f / 1.75f,
       1.75f,
       1,
       1,
       "head"},
      {"two heads", {{'H', 0.75f, true}, {'H', 0.75f, true}}, 2.5f, 1, 1, 2, "head"},
      {"foot", {{'F', 0.75f, true}}, 1, 1, 1.75f, 0, "stomach"},
      {"head grown and given back", {{'H', 0.75f, true}, {'H', -0.75f, true}}, 1, 1, 1, 0, "head"},
      {"foot shrunk below 0.9", {{'F', -0.5f, false}}, 1, 1, 1, 0, nullptr},
      {"chest shrunk below 0.9", {{'C', -0.2f, false}}, 1, 1, 1, 0, nullptr},
      {"head shrunk below 0.9 still counts", {{'H', -0.75f, false}}, 1, 1, 1, -1, nullptr},
      {"a shrink that a grown chest makes too small",
       {{'C', 0.75f, true}, {'H', -0.75f, false}},
       third,
       1.75f,
       1,
       -1,
       "chest"},
  };
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Player* runner = LoadRunner(testing::RunnerScene("Player"));
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(runner->HeadT && runner->ChestT && runner->FootTL && runner->FootTR &&
                runner->Stomach)
        << "the skin's bone markers reach the runner";
    // The race has to be under way before the changes, or isRun() could not tell a refusal from a
    // runner still waiting for the start.
    StartRace();
    engine().Frame();
    bool refused = false;
    for (const Op& op : c.ops) {
      EXPECT_EQ(Apply(*runner, op), op.accepted) << op.part << " " << op.value;
      refused = refused || !op.accepted;
    }
    EXPECT_NEAR(runner->HeadScale(), c.head, 1e-5f);
    EXPECT_NEAR(runner->ChestScale(), c.chest, 1e-5f);
    EXPECT_NEAR(runner->FootScale(), c.foot, 1e-5f);
    EXPECT_EQ(runner->HeadStock(), c.headStock);
    EXPECT_EQ(runner->isRun(), !refused) << "a refused change stops the runner";

    engine().RunFor(1.0);  // tweens finish and the animation has posed the body many times
    EXPECT_NEAR(runner->HeadT->localScale().x, c.head, 1e-5f);
    EXPECT_NEAR(runner->ChestT->localScale().x, c.chest, 1e-5f);
    EXPECT_NEAR(runner->FootTL->localScale().y, c.foot, 1e-5f);
    EXPECT_NEAR(runner->FootTR->localScale().z, c.foot, 1e-5f);
    // The model is raised by half of what the feet gained, so a foot scale of 1.75 lifts it by
    // 0.375.
    EXPECT_NEAR(runner->Model()->transform().localPosition().y, (c.foot - 1) * 0.5f, 1e-5f);
    // Dividing the world scales cancels everything above the chest, and the chest's own scale is
    // then multiplied back in. For "chest then head" that gives 1.0 * 1.75 = 1.75.
    EXPECT_NEAR(runner->HeadT->lossyScale().x / runner->ChestT->lossyScale().x *
                    runner->ChestT->localScale().x,
                c.head * c.chest, 1e-4f)
        << "the head bone sits below the chest bone";
    Transform& particle = runner->sizeUpParticle->transform();
    // Null fits only rows without an accepted change; in the last row the refused head shrink
    // leaves the particle on the chest.
    if (c.particleBone == nullptr) {
      EXPECT_EQ(particle.parent(), &runner->transform());
    } else {
      ASSERT_NE(particle.parent(), nullptr);
      EXPECT_EQ(particle.parent()->gameObject().name(), c.particleBone);
      EXPECT_EQ(particle.localScale(), Vec3(1));
    }
  }
}

TEST_F(RunnerGrowth, VisibleHeadGrowsByWhatTheItemAddsWhateverTheChest) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  runner->FluctChest(0.75f);
  const float visibleBefore = runner->HeadScale() * runner->ChestScale();
  runner->FluctHead(0.75f);
  EXPECT_NEAR(visibleBefore, 1.0f, 1e-5f);
  EXPECT_NEAR(runner->HeadScale() * runner->ChestScale(), 1.75f, 1e-5f);
  // The sum takes the head's own scale of 1.0, not the visible 1.75, so it is 3.75 rather than
  // 4.5.
  EXPECT_NEAR(runner->GetSumScale(), 1.0f + 1.75f + 1.0f, 1e-5f);
}

TEST_F(RunnerGrowth, BoneTweensUseTheDefaultEaseAndAGrowthFinishesTheRunningOne) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  runner->FluctHead(0.75f);
  engine().RunFor(0.25);
  // Out-quad at half time: three quarters of the way.
  EXPECT_NEAR(runner->HeadT->localScale().x, 1 + 0.75f * 0.75f, 1e-4f);
  runner->FluctHead(0.75f);  // the running tween jumps to 1.75 first
  EXPECT_NEAR(runner->HeadT->localScale().x, 1.75f, 1e-5f);
  engine().RunFor(0.25);
  EXPECT_NEAR(runner->HeadT->localScale().x, 1.75f + 0.75f * 0.75f, 1e-4f);
  // Together with the 0.25 s before it, this passes the tween's 0.5 s, so the end value must be
  // reached.
  engine().RunFor(0.3);
  EXPECT_NEAR(runner->HeadT->localScale().x, 2.5f, 1e-5f);
}

TEST_F(RunnerGrowth, SizeUpParticlePlaysAtTheGrownPart) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  ParticleSystem& particle = *runner->sizeUpParticle;
  EXPECT_FALSE(particle.isPlaying());
  runner->FluctFoot(0.75f);
  EXPECT_TRUE(particle.isPlaying());
  EXPECT_EQ(particle.transform().parent(), runner->Stomach.Get());
  EXPECT_NEAR(particle.transform().localPosition().y, -0.25f * 1.75f, 1e-5f);
  runner->FluctHead(0.75f);
  EXPECT_EQ(particle.transform().parent(), runner->HeadT.Get());
  // The downward offset used for the feet must not carry over when the particle moves to the head.
  EXPECT_EQ(particle.transform().localPosition(), Vec3(0));
}

TEST_F(RunnerGrowth, GrownFeetStandApartByTheSameAmountEveryFrame) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().RunFor(1.0);
  auto spread = [&] { return runner->FootTR->position().x - runner->FootTL->position().x; };
  // The run cycle is 0.5 s: sample the same phase of it.
  const float before = spread();
  runner->FluctFoot(0.75f);
  // One second is two whole run cycles, so the pose matches the first sample and only the growth
  // can change the spread.
  engine().RunFor(1.0);
  const float grown = spread();
  // Each foot moves outwards by 0.75 * 0.15 = 0.1125, which widens the gap by 0.225.
  EXPECT_NEAR(grown - before, 2 * 0.75f * 0.15f, 1e-3f);
  engine().RunFor(2.0);
  EXPECT_NEAR(spread(), grown, 1e-3f) << "the spread must not pile up frame after frame";
}

TEST_F(RunnerGrowth, ARefusedGrowthCompletesTheLevelOneSecondLater) {
  Player* runner = LoadRunner(testing::RunnerScene("Player"));
  ASSERT_NE(runner, nullptr);
  StartRace();
  engine().RunFrames(10);
  const double refusedAt = Time::unscaledTime();
  EXPECT_FALSE(runner->FluctFoot(-0.5f));
  EXPECT_EQ(runner->FootScale(), 1.0f);
  const float z = runner->transform().position().z;
  const double done = RunUntil([&] { return clock_.completions > 0; }, 2.0);
  // RunUntil returns -1 on a timeout, which has to be caught before the value is used as a time.
  ASSERT_GT(done, 0);
  EXPECT_NEAR(done - refusedAt, 1.0, 2 * kFrame);
  EXPECT_NEAR(runner->transform().position().z, z, 1e-4f) << "the stopped runner stays put";
  EXPECT_EQ(clock_.failures, 0);
}

}  // namespace
}  // namespace swell
