// The scene and template loader: any JSON text builds a scene (objects,
// components of every registered class of the game, their fields, references
// by id and to assets, template instances with overrides) or lists errors;
// either way nothing crashes or leaks, and the built objects go again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_game_engine.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace {

swell::Engine* g_engine = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_engine = MakeFuzzGameEngine(/*withPhysics=*/false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LoadErrors errors;
  std::unique_ptr<Scene> scene =
      g_engine->scenes().BuildScene("Fuzz", "scenes/Fuzz.json", &text, errors);
  if (scene == nullptr) return 0;
  for (GameObject* root : scene->GetRootGameObjects()) g_engine->DestroyImmediate(root);
  return 0;
}
