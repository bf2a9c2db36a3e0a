// A frame of the windowed game's UI pass: 200 buttons (image + label) drawn
// in software GL offscreen, through the same frame renderer the game uses.
#include <benchmark/benchmark.h>

#include <string>

#include "game/game_types.h"
#include "offscreen_gl.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/frame/frame_renderer.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/text/text_measure.h"
#include "platform/ui/ui_system.h"

namespace swell {
namespace {

// Builds the scene as JSON text: a canvas stretched over its whole parent area, with `count`
// buttons as children, ten to a row. Each label carries its button's index, so no two texts are
// the same.
std::string ButtonScreen(int count) {
  std::string json = R"({"objects": [{"name": "Canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"}], "children": [)";
  for (int i = 0; i < count; ++i) {
    // Cells of 52 x 46 hold buttons of 48 x 40, leaving gaps of 4 and 6. Button 57 is in column 7
    // of row 5: x = 364 - 234 = 130, y = 230 - 440 = -210.
    const int x = (i % 10) * 52 - 234, y = (i / 10) * 46 - 440;
    // The comma goes before each button but the first, since JSON allows none after the last.
    json += (i ? "," : "") + std::string(R"({"name": "b", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [)") +
            std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [48, 40]}},
      {"type": "Image", "fields": {"color": "#2fb86a"}}, {"type": "Button"}],
      "children": [{"name": "l", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "RichText", "fields": {"text": "B)" +
            std::to_string(i) + R"(", "fontSize": 18,
         "alignment": "MiddleCenter", "raycastTarget": false}}]}]})";
  }
  return json + "]}]}";
}

void BM_UiFrame200Widgets(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after the engine and the frame renderer that
  // uses its renderer.
  bench::OffscreenGl gl;
  if (gl.renderer == nullptr) {
    state.SkipWithError(("no GL context: " + gl.error).c_str());
    return;
  }
  Renderer* renderer = gl.renderer.get();
  RegisterGameTypes();
  Engine engine(EngineConfig{SWELL_ASSETS_DIR});
  InputService& input = InstallInput(engine);
  InstallUi(engine, &input.input());
  engine.AddSystem(std::make_unique<FrameRenderer>(*renderer, "/tmp"));
  engine.scenes().LoadSceneFromText("UiBench", ButtonScreen(200));
  for (int i = 0; i < 5; ++i) engine.Frame();  // text rasterised and uploaded once
  for (auto _ : state) {
    engine.Frame();
    // Inside the timed loop, so its cost counts towards the frame.
    renderer->Finish();
  }
}
BENCHMARK(BM_UiFrame200Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swell

BENCHMARK_MAIN();
