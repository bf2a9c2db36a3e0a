// GetComponent by registered type against the dynamic_cast scan it replaced,
// on an object with 1, 8 and 32 components, the wanted one last (the worst
// case of a scan). BM_TypedLookup should be no slower at 1 and faster beyond.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"

namespace swell {
namespace {

class Wanted : public Behaviour {};
template <int I>
class Filler : public Behaviour {};

template <int... I>
void RegisterFillers(std::integer_sequence<int, I...>) {
  (TypeRegistry::Get().Add<Filler<I>, Behaviour>(("Filler" + std::to_string(I)).c_str()), ...);
}

template <int... I>
void AddFillers(GameObject& go, int count, std::integer_sequence<int, I...>) {
  ((I < count ? static_cast<void>(go.AddComponent<Filler<I>>()) : void()), ...);
}

// The lookup as it was: a dynamic_cast of every component until one fits.
template <class T>
T* DynamicCastScan(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <bool kTyped>
void Lookup(benchmark::State& state) {
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  TypeRegistry::Get().Add<Wanted, Behaviour>("Wanted");
  RegisterFillers(std::make_integer_sequence<int, 32>{});
  Scene* scene = engine.scenes().LoadSceneFromText("Bench", R"({"objects": []})");
  GameObject& go = scene->CreateObject("crowded");
  // The transform is the first component; fillers make up the rest before the wanted one.
  const int components = static_cast<int>(state.range(0));
  AddFillers(go, components - 2, std::make_integer_sequence<int, 32>{});
  go.AddComponent<Wanted>();
  for (auto _ : state) {
    Wanted* found = kTyped ? go.GetComponent<Wanted>() : DynamicCastScan<Wanted>(go);
    benchmark::DoNotOptimize(found);
  }
  engine.scenes().UnloadAllNow();
}

void BM_TypedLookup(benchmark::State& state) {
  Lookup<true>(state);
}
void BM_DynamicCastScan(benchmark::State& state) {
  Lookup<false>(state);
}
BENCHMARK(BM_TypedLookup)->Arg(2)->Arg(8)->Arg(32);
BENCHMARK(BM_DynamicCastScan)->Arg(2)->Arg(8)->Arg(32);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
