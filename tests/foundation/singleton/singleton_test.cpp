/*
 * These tests pin down which component SingletonBehaviour hands out through Instance() when there
 * are two candidates, when it is asked before the component's own creation step, after a change of
 * scene, and when no active one exists. Two small behaviours are registered by name so that inline
 * JSON scenes can create them.
 */
#include <gtest/gtest.h>

#include "foundation/singleton/singleton_behaviour.h"
#include "platform/core/registration.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class Manager : public SingletonBehaviour<Manager> {};

// Reads Manager::Instance() in its own creation step, which runs first.
class EarlyReader : public Behaviour {
 public:
  Manager* seen = nullptr;
  void Awake() override { seen = Manager::Instance(); }
};

class Singletons : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get().Add<Manager, Behaviour>("Manager");
    // The order of -10 runs this Awake before Manager's, so Instance() has to find the component
    // by searching instead of relying on its registration.
    TypeRegistry::Get().Add<EarlyReader, Behaviour>("EarlyReader").executionOrder = -10;
  }
};

TEST_F(Singletons, TheFirstCreatedWinsAndTheSecondRemovesOnlyItself) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "First", "components": [{"type": "Manager"}]},
    {"name": "Second", "components": [{"type": "Manager"}]}
  ]})");
  GameObject* first = Find(scene, "First");
  GameObject* second = Find(scene, "Second");
  EXPECT_EQ(Manager::Instance(), first->GetComponent<Manager>());
  EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
  // The duplicate component goes but its object stays, so both objects are still counted.
  EXPECT_EQ(scene.ObjectCount(), 2);
}

TEST_F(Singletons, ASearchBeforeTheCreationStepIsKeptByIt) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Reader", "components": [{"type": "EarlyReader"}]},
    {"name": "M", "components": [{"type": "Manager"}]}
  ]})");
  Manager* m = Find(scene, "M")->GetComponent<Manager>();
  EXPECT_EQ(Find(scene, "Reader")->GetComponent<EarlyReader>()->seen, m);
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_NE(Find(scene, "M")->GetComponent<Manager>(), nullptr);
}

TEST_F(Singletons, ANewSceneRegistersItsOwnManager) {
  LoadScene(R"({"objects": [{"name": "Old", "components": [{"type": "Manager"}]}]})", "A");
  Manager* old = Manager::Instance();
  ASSERT_NE(old, nullptr);
  // The old manager has to be gone before "B" loads; otherwise the new one would count as the
  // second and remove itself.
  engine().scenes().UnloadAllNow();
  Scene& b =
      LoadScene(R"({"objects": [{"name": "New", "components": [{"type": "Manager"}]}]})", "B");
  EXPECT_EQ(Manager::Instance(), Find(b, "New")->GetComponent<Manager>());
}

TEST_F(Singletons, NoActiveComponentLogsAndReturnsAbsent) {
  LoadScene(
      R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Manager"}]}]})");
  // Capturing starts after the load, so the count below covers just the two Instance() calls.
  LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Manager is nothing."));
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);  // every access searches again
}

}  // namespace
}  // namespace swell
