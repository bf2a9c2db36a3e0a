// Engine core costs: per-frame dispatch, scene loading, template copies.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"

namespace swell {
namespace {

// Times three engine paths on objects that carry one trivial behaviour: calling Update over a
// whole frame, building a scene from JSON text and copying a template tree. Update just adds 1 to
// a counter, so the frame figure is mostly engine overhead. Each benchmark registers the type
// before it creates its engine and before any JSON names the type.
class Counter : public Behaviour {
 public:
  int32_t ticks = 0;
  float speed = 1;
  void Update() override { ++ticks; }
  static void Describe(TypeBuilder<Counter>& t) {
    t.Field("ticks", &Counter::ticks).Field("speed", &Counter::speed);
  }
};

// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count, so the same type and name are added repeatedly in one process.
void Register() {
  TypeRegistry::Get().Add<Counter, Behaviour>("Counter");
}

std::string SceneOf(int objects) {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    json +=
        (i ? "," : "") + std::string(R"({"name": "o)") + std::to_string(i) +
        R"(", "position": [1, 2, 3], "components": [{"type": "Counter", "fields": {"speed": 2}}]})";
  }
  return json + "]}";
}

// Cost of one Update call per behaviour, measured over a whole frame.
void BM_FrameDispatch10k(benchmark::State& state) {
  Register();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  Scene* scene = engine.scenes().LoadSceneFromText("Bench", R"({"objects": []})");
  for (int i = 0; i < 10000; ++i) scene->CreateObject("c").AddComponent<Counter>();
  // One untimed frame keeps first-frame work for the 10,000 new behaviours out of the result.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  // Seconds per Update call (Google Benchmark prints it scaled, e.g. "6.1ns").
  state.counters["per_call"] = benchmark::Counter(
      10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

void BM_LoadScene1000Objects(benchmark::State& state) {
  Register();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  // Built once, outside the loop, so string building is not timed.
  const std::string json = SceneOf(1000);
  for (auto _ : state) {
    engine.scenes().LoadSceneFromText("Bench", json, LoadSceneMode::Single);
  }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

void BM_CopyTemplate100Objects(benchmark::State& state) {
  Register();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  LoadErrors errors;
  std::string json =
      R"({"root": {"name": "root", "components": [{"type": "Counter"}], "children": [)";
  // 99 children and the root make 100 objects.
  for (int i = 0; i < 99; ++i) {
    json += (i ? "," : "") + std::string(R"({"name": "c", "components": [{"type": "Counter"}]})");
  }
  json += "]}}";
  GameObject* root = engine.assets().AddTemplateFromText("templates/bench", json, errors);
  engine.scenes().LoadSceneFromText("Bench", R"({"objects": []})");
  for (auto _ : state) {
    GameObject& copy = Instantiate(*root);
    // The copy is destroyed with the clock stopped, so copies neither pile up nor add their
    // destruction to the time.
    state.PauseTiming();
    engine.DestroyImmediate(&copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyTemplate100Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
