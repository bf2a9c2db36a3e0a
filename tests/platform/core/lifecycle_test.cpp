/*
 * Runs scenes through the engine and compares the order in which behaviours receive their
 * lifecycle calls. Recorder appends a line to the shared g_log in each hook, the fixture registers
 * the test types before a scene names them, and Take hands over the lines and empties the log, so
 * each comparison covers only what happened since the last one. Later tests use small behaviours
 * of their own for deferred destruction and timed waits, where a frame has to run before the
 * effect shows.
 */
#include "platform/core/lifecycle.h"

#include <gtest/gtest.h>

#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

// Shared by all recorders so that calls on different objects end up in one sequence. SetUp clears
// it, because it outlives each test.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
 public:
  std::string label;
  void Awake() override { g_log.push_back("awake " + label); }
  void OnEnable() override { g_log.push_back("enable " + label); }
  void Start() override { g_log.push_back("start " + label); }
  void Update() override { g_log.push_back("update " + label); }
  void LateUpdate() override { g_log.push_back("late " + label); }
  void OnDisable() override { g_log.push_back("disable " + label); }
  void OnDestroy() override { g_log.push_back("destroy " + label); }
  void OnValidate() override { g_log.push_back("validate " + label); }
  static void Describe(TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};
// The derived recorders add nothing but a type of their own, because the execution order is set
// per registered type and not per component.
class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};
// Overrides nothing per frame: must never be put on the per-frame lists.
class Quiet : public Behaviour {};

class Lifecycle : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& r = TypeRegistry::Get();
    r.Add<Recorder, Behaviour>("Recorder");
    r.Add<EarlyRecorder, Recorder>("EarlyRecorder").executionOrder = -1000;
    r.Add<LateRecorder, Recorder>("LateRecorder").executionOrder = 100;
    r.Add<Quiet, Behaviour>("Quiet");
    g_log.clear();
  }
  // Swapping with an empty vector returns the lines and leaves the log empty in one step.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, CallsComeInOrderAcrossComponents) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "A"}}]},
    {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "B"}}]}
  ]})");
  // All components are validated before the first one wakes, while awake and enable come as a pair
  // for one component before the next gets its turn.
  EXPECT_EQ(Take(),
            (Log{"validate A", "validate B", "awake A", "enable A", "awake B", "enable B"}));
  engine().Frame();
  // Each phase finishes for all components before the next begins, so B has started before A
  // updates.
  EXPECT_EQ(Take(), (Log{"start A", "start B", "update A", "update B", "late A", "late B"}));
  engine().Frame();
  EXPECT_EQ(Take(), (Log{"update A", "update B", "late A", "late B"}));

  Find(scene, "A")->SetActive(false);
  // Disabling is reported inside SetActive, before another frame runs.
  EXPECT_EQ(Take(), (Log{"disable A"}));
  engine().Frame();
  EXPECT_EQ(Take(), (Log{"update B", "late B"}));
  Find(scene, "A")->SetActive(true);
  engine().Frame();
  // Re-enabling never repeats Awake or Start.
  EXPECT_EQ(Take(), (Log{"enable A", "update A", "update B", "late A", "late B"}));
}

TEST_F(Lifecycle, ExecutionOrderSortsEveryKindOfCall) {
  LoadScene(R"({"objects": [
    {"name": "L", "components": [{"type": "LateRecorder", "fields": {"label": "late"}}]},
    {"name": "N", "components": [{"type": "Recorder", "fields": {"label": "normal"}}]},
    {"name": "E", "components": [{"type": "EarlyRecorder", "fields": {"label": "early"}}]}
  ]})");
  Take();
  engine().Frame();
  const Log log = Take();
  // The scene lists the objects as late, normal, early, so the expected order cannot come from
  // file order. The first three entries are the starts and the next three the updates.
  EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"start early", "start normal", "start late"}));
  EXPECT_EQ(Log(log.begin() + 3, log.begin() + 6),
            (Log{"update early", "update normal", "update late"}));
}

TEST_F(Lifecycle, CreationStepRunsInPriorityOrderOnLoad) {
  LoadScene(R"({"objects": [
    {"name": "N", "components": [{"type": "Recorder", "fields": {"label": "normal"}}]},
    {"name": "E", "components": [{"type": "EarlyRecorder", "fields": {"label": "early"}}]}
  ]})");
  const Log log = Take();
  // Only the last four entries are compared, since the validate calls come before them and their
  // order is not under test here.
  EXPECT_EQ(Log(log.end() - 4, log.end()),
            (Log{"awake early", "enable early", "awake normal", "enable normal"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitUntilActivated) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Parent", "active": false, "children": [
      {"name": "Child", "components": [{"type": "Recorder", "fields": {"label": "C"}}]}]}
  ]})");
  Take();
  engine().RunFrames(3);
  EXPECT_TRUE(Take().empty());
  GameObject* child = Find(scene, "Child");
  // The child's own flag stays true, and it is the inactive parent that keeps it from waking.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Find(scene, "Parent")->SetActive(true);
  // The validate call was already taken after the load, and waking happens inside SetActive. Start
  // waits for the next frame.
  EXPECT_EQ(Take(), (Log{"awake C", "enable C"}));
  engine().Frame();
  EXPECT_EQ(Take(), (Log{"start C", "update C", "late C"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButIsNotEnabled) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "A"}}]}
  ]})");
  EXPECT_EQ(Take(), (Log{"validate A", "awake A"}));
  engine().Frame();
  EXPECT_TRUE(Take().empty());
  // Awake has already run for the disabled component, so enabling it brings only enable, followed
  // by start in the frame.
  Find(scene, "A")->GetComponent<Recorder>()->SetEnabled(true);
  engine().Frame();
  EXPECT_EQ(Take(), (Log{"enable A", "start A", "update A", "late A"}));
}

class Destroyer : public Behaviour {
 public:
  Ref<GameObject> victim;
  void Update() override {
    // The reference reads as absent once its target is gone, so later frames do not ask for a
    // second destruction.
    if (victim) Destroy(victim.Get());
  }
};

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  Scene& scene = LoadScene(R"({"objects": [
    {"name": "Victim", "components": [{"type": "Recorder", "fields": {"label": "V"}}],
     "children": [{"name": "Kid", "components": [{"type": "Recorder", "fields": {"label": "K"}}]}]}
  ]})");
  GameObject* victim = Find(scene, "Victim");
  Ref<GameObject> ref(victim);
  Ref<Recorder> kid(Find(scene, "Kid")->GetComponent<Recorder>());
  // This binds to the victim field of the new component, so the assignment below sets the target.
  auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Destroyer>()->victim;
  destroyer = victim;
  engine().Frame();  // start, update (destroy requested), late, destroy
  const Log log = Take();
  // The victim still got its late update: destruction happens after it.
  const Log tail(log.end() - 4, log.end());
  // The whole subtree is disabled before any part of it is destroyed, parent before child in both
  // passes.
  EXPECT_EQ(tail, (Log{"disable V", "disable K", "destroy V", "destroy K"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(kid);
  // The child went with its parent, leaving only the object that holds the Destroyer.
  EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST_F(Lifecycle, SceneUnloadDestroysEverything) {
  LoadScene(
      R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"label": "A"}}]}]})");
  Take();
  engine().scenes().UnloadAllNow();
  EXPECT_EQ(Take(), (Log{"disable A", "destroy A"}));
}

TEST_F(Lifecycle, BehavioursWithoutFrameHooksStayOffTheLists) {
  Scene& scene = LoadScene(R"({"objects": []})");
  for (int i = 0; i < 10; ++i) scene.CreateObject("q").AddComponent<Quiet>();
  engine().Frame();
  EXPECT_EQ(engine().lifecycle().UpdateListSize(), 0u);
}

class Waiter : public Behaviour {
 public:
  int fired = 0;
  void Begin(float seconds) {
    // The callback holds a bare this pointer, so a wait must not fire after its component is gone.
    StartWait(seconds, [this] { ++fired; });
  }
};

TEST_F(Lifecycle, WaitsCountScaledTimeAndDieWithTheirObject) {
  Scene& scene = LoadScene(R"({"objects": []})");
  auto* w = scene.CreateObject("w").AddComponent<Waiter>();
  w->Begin(0);
  EXPECT_EQ(w->fired, 0);  // never inside the call
  engine().Frame();
  EXPECT_EQ(w->fired, 1);

  w->Begin(1.0f);
  // At scale 0 the 3 seconds that run add no scaled time, so the 1 second wait stays whole. A wait
  // on unscaled time would fire here. The scale is global and has to go back to 1 before the wait
  // can finish.
  Time::SetTimeScale(0);
  engine().RunFor(3.0);
  EXPECT_EQ(w->fired, 1);
  Time::SetTimeScale(1);
  engine().RunFor(1.0);
  EXPECT_EQ(w->fired, 2);

  w->Begin(0.5f);
  // The object is active again before any frame runs, so a wait that was merely paused would still
  // fire within the next second.
  w->gameObject().SetActive(false);
  w->gameObject().SetActive(true);
  engine().RunFor(1.0);
  EXPECT_EQ(w->fired, 2);  // deactivation stopped it for good
}

}  // namespace
}  // namespace swell
