#include "foundation/foundation_types.h"

#include "foundation/scenes/scene_controller.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFoundationTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<SceneController, Behaviour>("SceneController");
  r.AddEnum<SceneController::ProcessOnAwake>(
      {{"None", 0}, {"LoadScene", 1}, {"AddScene", 2}, {"UnloadScene", 3}});
}

}  // namespace swell
