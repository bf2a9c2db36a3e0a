// Objects, templates and arrays nested as deep as the input says: the loader
// (and the live scene it builds, and validation's walk over it) and the skin
// commands refuse what is too deep with a problem instead of running out of
// stack, and build everything else.
//
// Each input byte is one step: 0 opens a child object, 1 closes one, 2 adds an
// instance of a shipped template, 3 opens an array inside an unknown key, 4
// closes it, 5 repeats the last step 64 times; other bytes add a plain child.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/skin_editor.h"
#include "fuzz_check.h"
#include "fuzz_game_engine.h"
#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/asset_limits.h"
#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_system.h"

namespace {

swell::Engine* g_engine = nullptr;

struct Nesting {
  std::string text;
  std::vector<char> open;  // '}' for an object's children, ']' for a bare array
  int objectDepth = 1;
  int deepestObject = 1;
  int jsonDepth = 0;
  int deepestJson = 0;
};

void Step(Nesting& n, uint8_t op) {
  auto separate = [&n] {
    if (n.text.back() != '[') n.text += ',';
  };
  switch (op % 8) {
    case 0:
      separate();
      n.text += R"({"name": "n", "children": [)";
      n.open.push_back('}');
      ++n.objectDepth;
      n.jsonDepth += 2;
      break;
    case 1:
    case 4:
      if (n.open.empty()) break;
      n.text += n.open.back() == '}' ? "]}" : "]]}";
      if (n.open.back() == '}') {
        --n.objectDepth;
        n.jsonDepth -= 2;
      } else {
        n.jsonDepth -= 3;
      }
      n.open.pop_back();
      break;
    case 2:
      separate();
      n.text += R"({"template": "templates/course/CoinLine"})";
      break;
    case 3:
      separate();
      n.text += R"({"x": [[)";
      n.open.push_back(']');
      n.jsonDepth += 3;
      break;
    default:
      separate();
      n.text += R"({"name": "leaf"})";
      break;
  }
  n.deepestObject = std::max(n.deepestObject, n.objectDepth);
  n.deepestJson = std::max(n.deepestJson, n.jsonDepth);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_engine = MakeFuzzGameEngine(/*withPhysics=*/true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swell;
  LogCapture quiet;
  Nesting n;
  n.text = R"({"name": "top", "children": [)";
  uint8_t last = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] % 8 == 5) {
      for (int k = 0; k < 64; ++k) Step(n, last);
    } else {
      Step(n, last = data[i]);
    }
  }
  while (!n.open.empty()) Step(n, 1);
  n.text += "]}";
  // The JSON around the children adds a few levels: only clear excesses must fail.
  const bool tooDeep = n.deepestObject > asset_limits::kMaxObjectDepth ||
                       n.deepestJson > asset_limits::kMaxJsonDepth + 8;

  const std::string scene = R"({"objects": [)" + n.text + "]}";
  LoadErrors errors;
  std::unique_ptr<Scene> built =
      g_engine->scenes().BuildScene("Fuzz", "scenes/Fuzz.json", &scene, errors);
  if (built != nullptr) {
    FUZZ_CHECK(n.deepestObject <= asset_limits::kMaxObjectDepth);
    for (GameObject* root : built->GetRootGameObjects()) CheckAuthoring(*root, "Fuzz", errors);
    for (GameObject* root : built->GetRootGameObjects()) g_engine->DestroyImmediate(root);
    // The same tree live: activation, a frame, and the unload walk it again.
    if (g_engine->scenes().LoadSceneFromText("Fuzz", scene) != nullptr) {
      g_engine->Frame();
      g_engine->scenes().UnloadAllNow();
    }
  } else {
    FUZZ_CHECK(!errors.empty());
  }
  if (tooDeep) FUZZ_CHECK(built == nullptr);

  const std::string model = R"({"root": )" + n.text + "}";
  const SkinEdit usable = SkinEditor::MakeItUsable(model);
  const SkinEdit stripped = SkinEditor::RemoveCollider(model);
  if (n.deepestJson > asset_limits::kMaxJsonDepth + 8) FUZZ_CHECK(!usable.ok && !stripped.ok);
  return 0;
}
