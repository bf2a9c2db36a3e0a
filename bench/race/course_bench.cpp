// Frame cost of a full late race: three runners on the last layout of the
// level list, and on a denser course of every kind of object (the game's own
// templates), measured over steady running frames, with the heap allocations
// per frame; and the allocations a pickup costs once the pools of tweens and
// particles are warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bots/autoplay.h"
#include "flow/level/level_loader.h"
#include "flow/state/game_state_manager.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "measured_frames.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_service.h"
#include "platform/store/current_store.h"
#include "race/course/coin.h"

namespace swell {
namespace {

// The computer runners' class.
constexpr const char* kComputerRunner = "CPUPlayer";

// Gives one object with no comma before or after it, so the caller puts the separators in.
std::string At(const std::string& templ, float x, float y, float z) {
  return R"({"template": "templates/course/)" + templ + R"(", "position": [)" + std::to_string(x) +
         ", " + std::to_string(y) + ", " + std::to_string(z) + "]}";
}

// One course copy centred on x `cx`, as long as the game's courses (150
// units): every kind of object in three rounds along the course.
std::string CourseCopy(float cx) {
  // The ground object comes first and has no leading comma, which is why each later piece adds its
  // own. For a box one unit long, a scale of 170 about z 80 reaches from -5 to 165, past the
  // runners' start at 2 and the last row at 154.
  std::string s = R"({"name": "Ground", "layer": "Terrain", "position": [)" + std::to_string(cx) +
                  R"(, -0.5, 80], "scale": [5, 1, 170], "components": [{"type": "BoxCollider"}]})";
  for (int i = 0; i < 3; ++i) {
    // Rounds start at z 20, 65 and 110. The largest offset below is 44, under the spacing of 45,
    // so the positions of one round end (64, 109, 154) before the next begins. Raise the spacing
    // if an offset grows beyond it.
    const float z = 20 + i * 45.0f;
    s += "," + At("CoinLine", cx - 1.5f, 0, z) + "," + At("CoinArc", cx, 0, z + 12);
    s += "," + At("ItemHead", cx + 1.5f, 1.3f, z + 4) + "," +
         At("ItemChest", cx - 1.5f, 1.3f, z + 16);
    s += "," + At("ItemFoot", cx + 1.5f, 1.3f, z + 22);
    s += "," + At("Bar", cx + 1.2f, 0, z + 8) + "," + At("Hurdle", cx - 1.2f, 0, z + 26);
    s += "," + At("Block", cx + 1.4f, 0, z + 30) + "," + At("SlidingBlock", cx - 2.5f, 0, z + 34);
    s += "," + At("SwingBar", cx, 0, z + 40) + "," + At("ShuffleRow", cx, 0, z + 44);
    s += "," + At("Water", cx + 1.25f, 0, z + 19) + "," + At("Wind", cx, 2.5f, z + 10);
  }
  return s;
}

// `name` is also the id, and the ids of the children are built from it: "CPU1" gives "CPU1Model",
// "CPU1Coin" and so on, which the refs in the fields repeat. Two runners with one name would share
// ids, so names must differ within a scene.
std::string Runner(const std::string& name, const std::string& cls, float x) {
  return R"({"name": ")" + name + R"(", "id": ")" + name +
         R"(", "layer": "Player", "position": [)" + std::to_string(x) + R"(, 0, 2], "components": [
      {"type": "Rigidbody"},
      {"type": "CapsuleCollider", "fields": {"center": [0, 1.8, 0], "radius": 0.6, "height": 3.6}},
      {"type": ")" +
         cls + R"(", "fields": {
        "skins": {"asset": "skins/Catalogue"}, "rb": {"ref": ")" +
         name + R"("},
        "collider": {"ref": ")" +
         name + R"("}, "model": {"ref": ")" + name + R"(Model"},
        "CoinGetParticle": {"ref": ")" +
         name + R"(Coin"}, "DamageParticle": {"ref": ")" + name +
         R"(Damage"}, "sizeUpParticle": {"ref": ")" + name + R"(SizeUp"}}}],
     "children": [
      {"name": "Model", "id": ")" +
         name + R"(Model"},
      {"name": "Coin", "id": ")" +
         name + R"(Coin", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 12}}]},
      {"name": "Damage", "id": ")" +
         name +
         R"(Damage", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 16}}]},
      {"name": "SizeUp", "id": ")" +
         name +
         R"(SizeUp", "components": [{"type": "ParticleSystem", "fields": {"burstCount": 20}}]}]})";
}

// Both variants share the managers and the three runners; `crowded` only chooses what lies in the
// lanes. The ids se1 to se3 must match the refs in SEManager's list.
std::string RaceScene(bool crowded) {
  std::string s = R"({"objects": [
    {"name": "Managers", "components": [
      {"type": "GameStateManager"}, {"type": "GameManager"}, {"type": "ProgressManager"},
      {"type": "CashManager"},
      {"type": "SEManager", "fields": {"audioSources": [{"ref": "se1"}, {"ref": "se2"}, {"ref": "se3"}]}}],
     "children": [
      {"name": "SE1", "id": "se1", "components": [{"type": "AudioSource", "fields": {"priority": 0}}]},
      {"name": "SE2", "id": "se2", "components": [{"type": "AudioSource", "fields": {"priority": 64}}]},
      {"name": "SE3", "id": "se3", "components": [{"type": "AudioSource", "fields": {"priority": 128}}]}]})";
  // The runners' x values are repeated as `cx` in both branches below and must change together
  // with them. Lanes 8 apart with ground 5 wide leave a gap of 3 between neighbours.
  s += "," + Runner("Player", "MyPlayer", 0) + "," + Runner("CPU1", kComputerRunner, -8) + "," +
       Runner("CPU2", kComputerRunner, -16);
  if (crowded) {
    for (float cx : {0.0f, -8.0f, -16.0f}) s += "," + CourseCopy(cx);
  } else {
    // Coins every 1.5 units straight ahead of each runner.
    for (float cx : {0.0f, -8.0f, -16.0f}) {
      s += R"(,{"name": "Ground", "layer": "Terrain", "position": [)" + std::to_string(cx) +
           R"(, -0.5, 150], "scale": [5, 1, 300], "components": [{"type": "BoxCollider"}]})";
      // 180 coins a lane, from z 6 to 6 + 179 * 1.5 = 274.5, inside ground that ends at 300; 540
      // coins in the three lanes.
      for (int i = 0; i < 180; ++i) s += "," + At("Coin", cx, 1.2f, 6 + i * 1.5f);
    }
  }
  return s + "]}";
}

// Members are destroyed in reverse order, so the engine goes before the store it was built under.
// `manager` is not owned, and stays null when the scene fails to load or has no manager; callers
// test it before they run a frame.
struct Race {
  ScopedStore store;
  std::unique_ptr<Engine> engine;
  GameStateManager* manager = nullptr;

  explicit Race(bool crowded) {
    // Comes before the load, because the scene text names its components by type.
    RegisterGameTypes();
    engine = std::make_unique<Engine>(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
    SystemOptions options;
    options.headless = true;
    InstallSystems(*engine, options);
    if (engine->scenes().LoadSceneFromText("Race", RaceScene(crowded)) == nullptr) return;
    // One frame lets the components start before the event reaches them.
    engine->Frame();
    manager = GameStateManager::Instance();
    // Fires the start directly, so this race needs no tap, no countdown and no bot, unlike
    // BM_LastLayoutFrame.
    if (manager != nullptr) manager->StartEvent.Invoke();
  }
};

// Used as a difference: a pickup shows up as a coin that the search no longer finds.
int CoinsLeft() {
  int n = 0;
  for (const Coin* c : FindObjectsOfType<Coin>()) n += c != nullptr ? 1 : 0;
  return n;
}

void BM_LateCourseFrame(benchmark::State& state) {
  Race race(true);
  if (race.manager == nullptr) {
    state.SkipWithError("the race scene does not load");
    return;
  }
  // 120 frames at 60 Hz, run before measuring so that the start of the race stays out of the
  // figures.
  race.engine->RunFor(2.0);
  bench::RunMeasuredFrames(state, [&] { race.engine->Frame(); });
}
// 600 frames are ten seconds of the race, from 2 s in.
BENCHMARK(BM_LateCourseFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The last layout of the level list in the real "Game" scene: the bot taps,
// the countdown runs, and frames two seconds into the race are measured.
void BM_LastLayoutFrame(benchmark::State& state) {
  RegisterGameTypes();
  ScopedStore store;
  Engine engine(EngineConfig{SWELL_ASSETS_DIR, 1, 1.0f / 60.0f});
  SystemOptions options;
  options.headless = true;
  InstallSystems(engine, options);
  if (engine.scenes().LoadSceneNow("Game") == nullptr) {
    state.SkipWithError("the Game scene does not load");
    return;
  }
  LevelLoader* loader = FindObjectOfType<LevelLoader>();
  if (loader == nullptr) {
    state.SkipWithError("the Game scene has no level loader");
    return;
  }
  // The index counts from 0: a highest level of 12 gives 11, the value level_race_bench.cpp uses
  // for Level12. It is set before the first frame, since that is when the loader lays the course.
  loader->SetDebugLevel(loader->MaxLevelNumber() - 1);
  AutoplayBot bot;
  // The lambda keeps a reference to `bot`, so `bot` has to live as long as frames are run.
  InstallInput(engine).SetBot([&bot](InputSystem& input) { bot.Drive(input); });
  GameStateManager* manager = GameStateManager::Instance();
  // Stops as soon as the race is on; the limit of 300 frames, five seconds, keeps a race that
  // never starts from hanging the benchmark.
  for (int i = 0; i < 60 * 5 && !manager->IsPlaying(); ++i) engine.Frame();
  engine.RunFor(2.0);
  bench::RunMeasuredFrames(state, [&] { engine.Frame(); });
  // Checked after the loop, because frames from beyond the end of the race would lower or distort
  // the average unnoticed.
  if (!manager->IsPlaying()) state.SkipWithError("the race ended inside the measurement");
}
// The count is fixed because a race is finite: left to itself the library could pick enough
// iterations to run past the goal. Two seconds of running and ten measured make twelve.
BENCHMARK(BM_LastLayoutFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_CoinPickups(benchmark::State& state) {
  Race race(false);
  if (race.manager == nullptr) {
    state.SkipWithError("the race scene does not load");
    return;
  }
  // The first pickups fill the pools of tweens and particles.
  race.engine->RunFor(2.0);
  // The coins are counted before the allocation counter is read, and again only after the second
  // reading, so that whatever the search allocates is not charged to the pickups.
  const int coinsBefore = CoinsLeft();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) race.engine->Frame();
  const uint64_t allocations = bench::AllocationCount() - before;
  const int taken = coinsBefore - CoinsLeft();
  state.counters["pickups"] = benchmark::Counter(taken);
  // Divides all allocations of the measured frames, whatever made them, by the coins taken by all
  // three runners: 30 allocations and 60 coins give 0.5. With no coin taken it reports 0 rather
  // than dividing by zero, so read it beside `pickups`.
  state.counters["allocs_per_pickup"] =
      benchmark::Counter(taken > 0 ? static_cast<double>(allocations) / taken : 0);
}
BENCHMARK(BM_CoinPickups)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell
BENCHMARK_MAIN();
