/*
 * Exercises a pool that copies a template component and keeps released copies on a stack. Create
 * wakes the copy released last, or makes a new one when none is left, and Release puts a copy to
 * sleep and stacks it. Preload fills the stack ahead of use, at once or spread over real time. The
 * tests follow the stack through GetPoolCount and the objects themselves through Copies, which
 * also counts those handed out.
 */
#include "foundation/pool/object_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/pool/register_pool.h"
#include "platform/core/log.h"
#include "platform/core/registration.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/timers.h"
#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// A pooled class that counts its wake-ups and sleeps, and is active only while handed out.
class CountingPoolable : public SimplePoolableBehaviour {
 public:
  int inits = 0;
  int sleeps = 0;
  // Counts first, then leaves the actual waking to the base class; without that call the
  // active-state checks would have nothing to observe.
  void Init() override {
    ++inits;
    SimplePoolableBehaviour::Init();
  }
  void Sleep() override {
    ++sleeps;
    SimplePoolableBehaviour::Sleep();
  }
};

class ObjectPoolTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPoolTypes();
    TypeRegistry::Get().Add<CountingPoolable, SimplePoolableBehaviour>("CountingPoolable");
    InstallTweens(engine());
    // The holder is moved off the origin and the icon is turned, so a copy at the scene root has
    // to take over a position and rotation that are not the defaults.
    scene_ = &LoadScene(R"({"objects": [
      {"name": "Holder", "position": [10, 0, 0], "children": [
        {"name": "Icon", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "CountingPoolable"}]}]}]})");
    original_ = Find(*scene_, "Icon")->GetComponent<CountingPoolable>();
    pool_ = std::make_unique<ObjectPool>();  // a plain object, as the cash effects make it
    pool_->SetOriginal(original_);
  }
  CountingPoolable* Create() { return pool_->Create<CountingPoolable>(); }
  // Includes sleeping copies as well as those handed out; destroyed ones drop out of the count.
  int Copies() const { return scene_->ObjectCount() - 2; }  // minus holder and template

  Scene* scene_ = nullptr;
  CountingPoolable* original_ = nullptr;
  std::unique_ptr<ObjectPool> pool_;
};

TEST_F(ObjectPoolTest, CreateOnAnEmptyPoolCopiesTheTemplateToTheSceneRoot) {
  CountingPoolable* a = Create();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, original_);
  EXPECT_EQ(a->Pool(), pool_.get());
  EXPECT_TRUE(a->gameObject().activeInHierarchy());
  EXPECT_EQ(a->inits, 1);
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), original_->transform().position());
  EXPECT_EQ(a->transform().rotation(), original_->transform().rotation());
  EXPECT_EQ(Copies(), 1);
}

TEST_F(ObjectPoolTest, TheObjectReleasedLastIsHandedOutFirst) {
  CountingPoolable* a = Create();
  CountingPoolable* b = Create();
  pool_->Release(a);
  pool_->Release(b);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->sleeps, 1);
  // "a" was stacked before "b", so "b" comes off first. Both wake a second time, and the number of
  // copies stays at 2 because nothing new had to be made.
  EXPECT_EQ(Create(), b);
  EXPECT_EQ(Create(), a);
  EXPECT_EQ(a->inits, 2);
  EXPECT_EQ(b->inits, 2);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(pool_->GetPoolCount(), 0);
}

TEST_F(ObjectPoolTest, ReleasingTwiceStacksTheObjectTwice) {
  CountingPoolable* a = Create();
  pool_->Release(a);
  // The stack does not look for duplicates, so the next two calls to Create both return this one
  // object.
  pool_->Release(a);
  EXPECT_EQ(pool_->GetPoolCount(), 2);
  EXPECT_EQ(Create(), a);
  EXPECT_EQ(Create(), a);
}

TEST_F(ObjectPoolTest, DestroyRemovesSleepingObjectsOnly) {
  CountingPoolable* out = Create();
  CountingPoolable* a = Create();
  CountingPoolable* b = Create();
  CountingPoolable* c = Create();
  pool_->Release(a);
  pool_->Release(b);
  pool_->Release(c);
  EXPECT_EQ(pool_->GetPoolCount(), 3);
  // Zero and negative counts remove nothing.
  pool_->Destroy(0);
  pool_->Destroy(-1);
  EXPECT_EQ(pool_->GetPoolCount(), 3);
  EXPECT_EQ(Copies(), 4);
  // The stack holds a, b, c from the bottom up, so c and b go and "a" stays to be handed out next.
  pool_->Destroy(2);  // the two released last
  EXPECT_EQ(pool_->GetPoolCount(), 1);
  EXPECT_EQ(Create(), a);
  pool_->Release(a);
  // Asks for more than the one object left; the pool stops when it is empty. Of the four copies
  // only the one handed out remains.
  pool_->Destroy(5);
  EXPECT_EQ(pool_->GetPoolCount(), 0);
  EXPECT_EQ(Copies(), 1);
  EXPECT_TRUE(out->gameObject().activeSelf());  // handed out: untouched
}

TEST_F(ObjectPoolTest, DestroyAllSkipsObjectsDestroyedElsewhere) {
  CountingPoolable* a = Create();
  CountingPoolable* b = Create();
  CountingPoolable* c = Create();
  CountingPoolable* out = Create();
  pool_->Release(a);
  pool_->Release(b);
  pool_->Release(c);
  Destroy(&b->gameObject());
  // An entry destroyed from outside stops counting at once, before the pool itself is asked to
  // clean up.
  EXPECT_EQ(pool_->GetPoolCount(), 2);
  pool_->DestroyAll();
  EXPECT_EQ(pool_->GetPoolCount(), 0);
  EXPECT_EQ(Copies(), 1);
  EXPECT_TRUE(out->gameObject().activeSelf());
  // Entries destroyed elsewhere are never handed out again: the next Create copies anew.
  pool_->Release(out);
  Destroy(&out->gameObject());
  CountingPoolable* fresh = Create();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->inits, 1);
}

TEST_F(ObjectPoolTest, PreloadSpreadsTheCopiesOverTheDurationInRealTime) {
  Time::SetTimeScale(0);  // real-time waits: the game's time scale does not matter
  pool_->Preload(4, 2.0f);
  // The first copy is made inside Preload itself, so the record starts with one at time 0.
  std::vector<std::pair<double, int>> counts{{0.0, pool_->GetPoolCount()}};
  const double start = Time::unscaledTime();
  int last = counts.back().second;
  // Runs past the 2 s asked for, so that a fifth copy would be noticed.
  while (Time::unscaledTime() - start < 2.5) {
    engine().Frame();
    if (pool_->GetPoolCount() != last) {
      last = pool_->GetPoolCount();
      counts.emplace_back(Time::unscaledTime() - start, last);
    }
  }
  // 2 s over 4 copies is one every 0.5 s, the last at 1.5. Frames of 1/64 s add up exactly in
  // binary, so the times can be compared without a tolerance.
  EXPECT_EQ(counts, (std::vector<std::pair<double, int>>{{0.0, 1}, {0.5, 2}, {1.0, 3}, {1.5, 4}}));
  for (const auto& o : scene_->objects()) {
    // The holder needs its own test by name: it has no such component, and null also differs from
    // the template.
    if (o->GetComponent<CountingPoolable>() != original_ && o->name() != "Holder") {
      EXPECT_FALSE(o->activeSelf());
    }
  }
  Time::SetTimeScale(1);
}

TEST_F(ObjectPoolTest, PreloadCreatesEverythingWithinTheCallWhenThereIsNoWait) {
  struct Case {
    int count;
    float duration;
    int expected;
  };
  // No duration means no waiting, and 5000 copies in 1 s leave 0.0002 s for each, far less than a
  // frame. Counts of 0 and below create nothing.
  for (const Case c :
       {Case{3, 0, 3}, Case{5000, 1.0f, 5000}, Case{0, 1.0f, 0}, Case{-2, 1.0f, 0}}) {
    ObjectPool pool;
    pool.SetOriginal(original_);
    pool.Preload(c.count, c.duration);
    EXPECT_EQ(pool.GetPoolCount(), c.expected) << c.count << " over " << c.duration;
  }
  // Each pool in the loop is already gone, so no timer may be left that would still work for it.
  EXPECT_EQ(Timers::PendingCount(), 0);
}

TEST_F(ObjectPoolTest, APoolDestroyedWhilePreloadingStopsQuietly) {
  pool_->Preload(3, 1.5f);
  EXPECT_EQ(Copies(), 1);
  // One copy was made at once and two more are due at 0.5 and 1 s. Running 2 s passes both: they
  // never appear, and the copy already made outlives its pool.
  pool_.reset();
  engine().RunFor(2);
  EXPECT_EQ(Copies(), 1);
}

TEST_F(ObjectPoolTest, WithoutATemplateNothingIsCreated) {
  ObjectPool pool;
  // Starts listening before the calls, so that their errors are counted. At least one is required;
  // the exact number is left open.
  LogCapture log;
  EXPECT_EQ(pool.Create(), nullptr);
  pool.Preload(2, 0);
  EXPECT_EQ(pool.GetPoolCount(), 0);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace swell
