/*
 * Tests objects and what connects them: references, parent transforms, copies, callback lists,
 * lookup by type and scene dumps. Linker is the component the tests share. It holds references,
 * plain values and two callback lists, and registers operations that scene JSON can name as call
 * targets. Most tests load a small scene, act on it and read the effect from Linker's counters.
 * The dump test turns a scene into text and loads that text again, so it covers writing and
 * reading together.
 */
#include <gtest/gtest.h>

#include "platform/core/callback_list.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The operations leave a trace in pings, count and aim, so a test can tell which component a call
// reached and with what argument. Aim and Add accumulate, which makes a skipped or repeated call
// visible.
class Linker : public Behaviour {
 public:
  Ref<Transform> inside;
  Ref<GameObject> outside;
  int32_t count = 0;
  std::vector<float> weights;
  CallbackList Event;
  int pings = 0;
  void Ping() { ++pings; }
  void Add(int32_t n) { count += n; }
  Vec2 aim{0, 0};
  void Aim(Vec2 v) { aim += v; }
  CallbackListT<Vec2> Moved;
  static void Describe(TypeBuilder<Linker>& t) {
    t.Field("inside", &Linker::inside)
        .Field("outside", &Linker::outside)
        .Field("count", &Linker::count)
        .Field("weights", &Linker::weights)
        .Field("Event", &Linker::Event)
        .Field("Moved", &Linker::Moved)
        .Op("Aim", &Linker::Aim)
        .Op("Ping", &Linker::Ping)
        .Op("Add", &Linker::Add);
  }
};

class Objects : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TypeRegistry::Get().Add<Linker, Behaviour>("Linker");
  }
};

TEST_F(Objects, HandlesReadAbsentOnceTheTargetIsDestroyed) {
  Scene& scene = LoadScene(R"({"objects": [{"name": "A"}]})");
  GameObject* a = Find(scene, "A");
  Ref<GameObject> ref(a);
  Ref<Transform> tref(&a->transform());
  EXPECT_TRUE(ref);
  Destroy(a);  // outside a frame: at once
  EXPECT_FALSE(ref);
  // Destroying the object takes its transform along, so a reference to the component reads absent
  // too.
  EXPECT_FALSE(tref);
  // A new object reusing the slot is not the old one.
  GameObject& b = scene.CreateObject("B");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<GameObject>(&b));
}

TEST_F(Objects, ReparentingKeepsWorldPlacement) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2},
    {"name": "C", "position": [10, 0, 5]}
  ]})");
  Transform& p = Find(scene, "P")->transform();
  Transform& c = Find(scene, "C")->transform();
  c.SetParent(&p);
  ExpectNear(c.position(), {10, 0, 5});
  // The child sits 5 along world z from the parent. A yaw of 90 turns the parent's x axis to world
  // -z, so the offset is -5 on local x, and the scale of 2 halves it to -2.5.
  ExpectNear(c.localPosition(), {-2.5f, 0, 0});  // +z of the world is -x of the turned parent
  // The child keeps its world size under a parent of scale 2, so its local scale has to drop to a
  // half.
  ExpectNear(c.lossyScale(), {1, 1, 1});
  p.SetPosition({0, 1, 0});
  ExpectNear(c.position(), {0, 1, 5});
  // The local point is doubled to (0, 0, 2), turned to (2, 0, 0) and then moved by the parent's
  // position (0, 1, 0).
  ExpectNear(p.TransformPoint({0, 0, 1}), {2, 1, 0});
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({3, 4, 5})), {3, 4, 5});
  // Passing false keeps the local values and not the world placement, so the old local position
  // becomes the world position.
  c.SetParent(nullptr, false);
  ExpectNear(c.position(), {-2.5f, 0, 0});
}

TEST_F(Objects, LookAtTurnsForwardTowardsTheTarget) {
  Scene& scene = LoadScene(R"({"objects": [{"name": "A", "position": [1, 2, 3]}]})");
  Transform& t = Find(scene, "A")->transform();
  t.LookAt({1, 2, 10});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt({5, 2, 3});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
}

TEST_F(Objects, InstantiateRemapsReferencesInsideTheCopy) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Outside", "id": "out"},
    {"name": "Root", "id": "root", "position": [1, 0, 0], "components": [
      {"type": "Linker", "fields": {
        "inside": {"ref": "kid"}, "outside": {"ref": "out"}, "count": 3, "weights": [1, 3, 6],
        "Event": [{"target": "kid", "component": "Linker", "call": "Ping"},
                  {"target": "root", "component": "Linker", "call": "Add", "arg": 5},
                  {"target": "kid", "call": "SetActive", "arg": false}]}}],
     "children": [{"name": "Kid", "id": "kid", "components": [{"type": "Linker"}]}]}
  ]})");
  GameObject* root = Find(scene, "Root");
  GameObject& copy = Instantiate(*root);
  auto* original = root->GetComponent<Linker>();
  auto* cloned = copy.GetComponent<Linker>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(copy.name(), "Root(Clone)");
  ExpectNear(copy.transform().position(), {1, 0, 0});
  EXPECT_EQ(cloned->count, 3);
  EXPECT_EQ(cloned->weights, (std::vector<float>{1, 3, 6}));
  ASSERT_EQ(copy.transform().childCount(), 1);
  Transform* kidCopy = copy.transform().GetChild(0);
  // A reference to something inside the copied tree must point at its counterpart in the copy,
  // while one to an object outside keeps its target.
  EXPECT_EQ(cloned->inside.Get(), kidCopy);
  EXPECT_EQ(cloned->outside.Get(), original->outside.Get());

  // Calls in the list are remapped in the same way. Ping reaches the copied child, Add raises the
  // copy's count from 3 to 8, and SetActive turns off the copied child. The original's counters
  // must not move.
  cloned->Event.Invoke();
  EXPECT_EQ(kidCopy->GetComponent<Linker>()->pings, 1);
  EXPECT_EQ(root->transform().GetChild(0)->GetComponent<Linker>()->pings, 0);
  EXPECT_EQ(cloned->count, 8);
  EXPECT_EQ(original->count, 3);
  EXPECT_FALSE(kidCopy->gameObject().activeSelf());
}

TEST_F(Objects, CallbackListRunsConfiguredCallsThenListeners) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "Linker", "fields": {
      "Event": [{"target": "a", "component": "Linker", "call": "Add", "arg": 1}]}}]}
  ]})");
  auto* l = Find(scene, "A")->GetComponent<Linker>();
  std::vector<int> seen;
  // The configured Add runs first, so this listener already sees a count of 1. If listeners ran
  // first, it would record 0.
  l->Event.AddListener([&] { seen.push_back(l->count); });
  // Adding to the list while it is being run must neither disturb the current pass nor extend it,
  // so 100 is missing from the expected values.
  l->Event.AddListener([&] {
    seen.push_back(-l->count);
    l->Event.AddListener([&] { seen.push_back(100); });  // runs from the next invocation
  });
  l->Event.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, -1}));
}

TEST_F(Objects, VectorArgumentsReachTheirOperationFixedOrPassedOn) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "id": "a", "components": [{"type": "Linker", "fields": {"Moved": [
      {"target": "a", "component": "Linker", "call": "Aim", "arg": [1, 2]},
      {"target": "a", "component": "Linker", "call": "Aim", "dynamic": true}]}}]}
  ]})");
  auto* l = Find(scene, "A")->GetComponent<Linker>();
  // The first entry passes its fixed (1, 2) and ignores the invoked value, while the dynamic one
  // passes on (10, 20). Together they add up to (11, 22), so a wrong value in either would show.
  l->Moved.Invoke(Vec2(10, 20));
  EXPECT_EQ(l->aim, Vec2(11, 22));
}

TEST_F(Objects, FindObjectOfTypeSkipsInactiveObjects) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Linker"}]},
    {"name": "On", "components": [{"type": "Linker"}]}
  ]})");
  // The inactive object comes first in the scene, so a search that ignored the active state would
  // return the wrong component.
  EXPECT_EQ(FindObjectOfType<Linker>(), Find(scene, "On")->GetComponent<Linker>());
  // Searching by the base class has to find components of derived types.
  EXPECT_EQ(FindObjectOfType<Behaviour>(), Find(scene, "On")->GetComponent<Linker>());
  Find(scene, "On")->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Linker>(), nullptr);
}

}  // namespace
}  // namespace swell

#include "platform/core/scene_dump.h"

namespace swell {
namespace {

// The scene gathers what a dump could lose: inactive and disabled states, layer, tag, rotation, a
// child, references and a configured call.
TEST_F(Objects, ADumpLoadsBackIntoTheSameScene) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Out", "id": "out", "layer": "Terrain", "tag": "Coin", "position": [1, 2, 3]},
    {"name": "Root", "id": "root", "active": false, "components": [
      {"type": "Linker", "enabled": false, "fields": {"inside": {"ref": "kid"}, "outside": {"ref": "out"},
        "count": 3, "weights": [1.5, 3], "Event": [{"target": "kid", "component": "Linker", "call": "Add", "arg": 2}]}}],
     "children": [{"name": "Kid", "id": "kid", "rotation": [0, 90, 0], "components": [{"type": "Linker"}]}]}
  ]})");
  const std::string first = DumpScene(scene);
  Scene& again = LoadScene(first, "Again");
  EXPECT_EQ(DumpScene(again), first);
  // Equal texts alone would not reveal a call missing from both dumps, so its presence in the
  // first is checked separately.
  EXPECT_NE(first.find("\"Add\""), std::string::npos);
}

}  // namespace
}  // namespace swell
