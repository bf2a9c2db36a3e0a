// Cost of posing a field of runners: 100 animators of 15 bones each, advanced,
// cross-faded and evaluated once per frame, with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/anim/animator_state.h"
#include "platform/anim/controller_loader.h"
#include "platform/anim/humanoid_rig.h"

namespace swell {
namespace {

constexpr int kAnimators = 100;
constexpr float kFrame = 1.0f / 60;
constexpr std::array<const char*, 6> kStates = {"Run",  "Damage", "StandUp",
                                                "Idle", "Dance",  "Down"};

struct Field {
  std::vector<std::string> bones;
  std::vector<AnimatorState> animators;
  std::vector<Pose> poses;
  int frame = 0;
};

Field MakeField() {
  ControllerLibrary library(SWELL_ASSETS_DIR);
  const auto controller = library.LoadControllerByName("Animator Controller");
  if (!controller) std::abort();
  Field field;
  std::vector<BoneTransform> rest;
  for (const HumanoidBone& bone : HumanoidRig()) {
    field.bones.emplace_back(bone.name);
    rest.push_back({bone.restPosition, kQuatIdentity, kVec3One});
  }
  field.bones.emplace_back("hat");  // a bone no clip animates, as skins may carry
  rest.push_back({});
  field.animators.reserve(kAnimators);
  for (int i = 0; i < kAnimators; ++i) {
    field.animators.emplace_back(controller, field.bones, rest);
    field.poses.push_back(field.animators.back().MakePose());
    field.animators.back().Play("Run");
    field.animators.back().Advance(i * 0.013f);
  }
  return field;
}

// Every animator cross-fades every `fadeEvery` frames (staggered), so at any
// time some are mid-fade and some fade again before the last fade ended.
void StepField(Field& field, int fadeEvery, float fadeSeconds) {
  for (int i = 0; i < kAnimators; ++i) {
    AnimatorState& animator = field.animators[i];
    if ((field.frame + i) % fadeEvery == 0) {
      animator.CrossFade(kStates[(field.frame / fadeEvery + i) % kStates.size()], fadeSeconds);
    }
    animator.Advance(kFrame);
    animator.Evaluate(field.poses[i]);
  }
  benchmark::DoNotOptimize(field.poses.back().bones.data());
  ++field.frame;
}

void RunFrames(benchmark::State& state, int fadeEvery, float fadeSeconds) {
  const uint64_t setupStart = bench::AllocationCount();
  Field field = MakeField();
  // Non-zero here shows the counting operator new is in effect.
  state.counters["setup_allocs"] = static_cast<double>(bench::AllocationCount() - setupStart);
  for (int i = 0; i < 120; ++i) StepField(field, fadeEvery, fadeSeconds);  // warm up
  const uint64_t allocationsBefore = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    StepField(field, fadeEvery, fadeSeconds);
    ++frames;
  }
  const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["bone_poses_per_frame"] = kAnimators * static_cast<double>(field.bones.size());
}

// Mostly steady: a fade of 0.25 s every second.
void BM_AnimatorsOccasionalFades(benchmark::State& state) {
  RunFrames(state, 60, 0.25f);
}
// Worst case: every animator is always fading, and fades again mid-fade.
void BM_AnimatorsAlwaysFading(benchmark::State& state) {
  RunFrames(state, 10, 0.25f);
}

BENCHMARK(BM_AnimatorsOccasionalFades)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsAlwaysFading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
