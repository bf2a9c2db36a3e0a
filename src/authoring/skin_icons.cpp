/*
 * Photographs each skin of the catalogue in a hidden square window and saves the picture as a PNG
 * named after the skin. One engine and one renderer serve the whole run; for each skin the stage
 * is loaded afresh, the body is instantiated, one frame is run and the pixels are read back. A
 * skin without a body or a failed write is counted and skipped, while a missing renderer,
 * catalogue or stage ends the run.
 */
#include "authoring/skin_icons.h"

#include <filesystem>
#include <ostream>

#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/frame/frame_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_components.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "skins/records/skin.h"

namespace swell {

namespace {

// A camera in front of the body's chest and head (bodies face +z, stand about
// 3.8 units tall at scale 2, hats reach 4.6), and a light from the front left.
constexpr const char* kIconStage = R"({"objects": [
  {"name": "IconCamera", "tag": "MainCamera", "position": [0, 3.2, 3.4], "rotation": [4, 180, 0],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 34, "backgroundColor": "#9ad8ff"}}]},
  {"name": "IconLight", "rotation": [35, 160, 0], "components": [{"type": "Light", "fields": {"intensity": 1.15}}]}
]})";

}  // namespace

int RenderSkinIcons(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
  WindowOptions windowOptions;
  windowOptions.width = kSkinIconSize;
  windowOptions.height = kSkinIconSize;
  windowOptions.resizable = false;
  windowOptions.vsync = false;
  windowOptions.hidden = true;
  windowOptions.offscreen = true;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(windowOptions, &error);
  // Without a window the renderer is not tried, so the error string still holds what the window
  // reported.
  std::unique_ptr<Renderer> renderer = window ? Renderer::Create(*window, &error) : nullptr;
  if (renderer == nullptr) {
    err << "swellsprint: skin icons: no GL context: " << error << "\n";
    return 1;
  }
  RegisterGameTypes();
  Engine engine(EngineConfig{assetsDir});
  InstallAssetLoaders(engine);
  const std::filesystem::path folder = std::filesystem::path(assetsDir) / "sprites" / "skins";
  // The system is given a reference to the renderer, so the engine has to go first: being declared
  // later, it is destroyed earlier.
  engine.AddSystem(std::make_unique<FrameRenderer>(*renderer, folder.string()));
  engine.SetScreenSize({kSkinIconSize, kSkinIconSize});
  const Skins* catalogue = engine.assets().Load<Skins>("skins/Catalogue");
  if (catalogue == nullptr) {
    err << "swellsprint: skin icons: no catalogue at skins/Catalogue\n";
    return 1;
  }
  int failures = 0;
  for (const Ref<Skin>& entry : catalogue->Data()) {
    const Skin* skin = entry.Get();
    if (skin == nullptr || skin->Template() == nullptr) {
      err << "swellsprint: skin icons: a catalogue entry has no body\n";
      ++failures;
      continue;
    }
    // Single mode replaces the previous scene, which keeps the last skin's body out of the next
    // picture. The stage text is the same for each skin, so a failure here ends the run.
    if (engine.scenes().LoadSceneFromText("SkinIcon", kIconStage, LoadSceneMode::Single) ==
        nullptr) {
      err << "swellsprint: skin icons: the icon stage does not load\n";
      return 1;
    }
    Instantiate(*skin->Template());
    // Draws the body just added; the pixels are read only after this.
    engine.Frame();
    const std::filesystem::path file = folder / (skin->assetName() + ".png");
    if (!WritePng(file, renderer->ReadPixels())) {
      ++failures;
      continue;
    }
    out << file.string() << "\n";
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace swell
