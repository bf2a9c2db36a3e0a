// Frame cost of the renderer in software GL (Mesa llvmpipe through SDL's
// offscreen EGL driver) at the default portrait size, and the cost of a cold
// start to the first finished frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace swell {
namespace {

WindowOptions OffscreenOptions() {
  WindowOptions options;  // 540 x 960
  options.hidden = true;
  options.offscreen = true;
  options.vsync = false;
  return options;
}

struct DrawItem {
  MeshKind kind;
  Mat4 model;
  Vec4 colour;
};

// A race-like scene: runners of primitives in three lanes and course
// objects spread ahead of a chase camera. Fixed seed, so every run draws the same.
std::vector<DrawItem> RaceScene(int count) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
  };
  const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder,
                            MeshKind::Cube};
  std::vector<DrawItem> items;
  items.push_back({MeshKind::Plane, glm::scale(Mat4(1), Vec3(3, 1, 20)), {0.8f, 0.78f, 0.7f, 1}});
  while (static_cast<int>(items.size()) < count) {
    const Vec3 position((next() - 0.5f) * 24, next() * 3, next() * 120 - 5);
    const Vec3 scale(0.2f + next() * 0.8f, 0.2f + next() * 0.8f, 0.2f + next() * 0.8f);
    const Mat4 model = glm::translate(Mat4(1), position) *
                       glm::mat4_cast(EulerToQuat({0, next() * 360, 0})) *
                       glm::scale(Mat4(1), scale);
    items.push_back({kinds[static_cast<int>(next() * 5) % 5], model, {next(), next(), next(), 1}});
  }
  return items;
}

CameraParams ChaseCamera() {
  CameraParams camera;
  camera.position = {0, 5, -8};
  camera.rotation = EulerToQuat({20, 0, 0});
  camera.fieldOfView = 60;
  return camera;
}

void SubmitFrame(Renderer& renderer, const std::vector<DrawItem>& items,
                 const CameraParams& camera = ChaseCamera()) {
  renderer.BeginFrame(camera, LightParams{});
  for (const DrawItem& item : items) renderer.DrawMesh(item.kind, item.model, item.colour);
  renderer.EndFrame();
}

void DrawFrame(Renderer& renderer, const std::vector<DrawItem>& items,
               const CameraParams& camera = ChaseCamera()) {
  SubmitFrame(renderer, items, camera);
  renderer.Finish();
}

void BM_Frame1000Meshes(benchmark::State& state) {
  std::string error;
  auto window = Window::Create(OffscreenOptions(), &error);
  auto renderer = window ? Renderer::Create(*window, &error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto items = RaceScene(static_cast<int>(state.range(0)));
  DrawFrame(*renderer, items);  // compile and upload outside the timing
  for (auto _ : state) DrawFrame(*renderer, items);
  state.counters["meshes"] = static_cast<double>(items.size());
  state.counters["draw_calls"] = renderer->Stats().drawCalls;
  state.counters["drawn"] = renderer->Stats().meshInstances;
  state.counters["triangles"] = renderer->Stats().meshTriangles;
  state.counters["vertices"] = renderer->Stats().meshVertices;
}
BENCHMARK(BM_Frame1000Meshes)->Arg(1000)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames back to back as the game loop runs them: GL rasterises one frame on
// its threads while the next is submitted, so this is the frame rate's cost.
void BM_Frame1000MeshesPipelined(benchmark::State& state) {
  std::string error;
  auto window = Window::Create(OffscreenOptions(), &error);
  auto renderer = window ? Renderer::Create(*window, &error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto items = RaceScene(1000);
  DrawFrame(*renderer, items);
  for (auto _ : state) SubmitFrame(*renderer, items);
  renderer->Finish();
}
BENCHMARK(BM_Frame1000MeshesPipelined)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tall phone's frame (1080 x 2340) with and without the race's sky and
// distance haze (argument 1 and 0): the sky pass colours every pixel.
void BM_TallFrameSky(benchmark::State& state) {
  WindowOptions options = OffscreenOptions();
  options.width = 1080;
  options.height = 2340;
  std::string error;
  auto window = Window::Create(options, &error);
  auto renderer = window ? Renderer::Create(*window, &error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  CameraParams camera = ChaseCamera();
  camera.referenceAspect = 540.0f / 960;
  camera.extraViewAbove = 1.5f;
  if (state.range(0) != 0) {
    camera.skyTopColour = {0.18f, 0.5f, 0.9f, 1};
    camera.horizonColour = {0.8f, 0.93f, 1, 1};
    camera.fogStart = 60;
    camera.fogEnd = 330;
  }
  const auto items = RaceScene(1000);
  DrawFrame(*renderer, items, camera);
  for (auto _ : state) DrawFrame(*renderer, items, camera);
  state.counters["draw_calls"] = renderer->Stats().drawCalls;
}
BENCHMARK(BM_TallFrameSky)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const auto items = RaceScene(1000);
  for (auto _ : state) {
    std::string error;
    auto window = Window::Create(OffscreenOptions(), &error);
    auto renderer = window ? Renderer::Create(*window, &error) : nullptr;
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    DrawFrame(*renderer, items);
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
