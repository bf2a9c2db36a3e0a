/*
 * Starts background scene operations and holds back their activation until a wait has run out.
 * Start runs at most one of them, picked by processOnAwake with the configured name and delay; the
 * same methods can also be called directly or through the operations Describe registers. Each
 * follows one path: begin the operation, block activation, then hand DelayedCall a callback that
 * allows it.
 */
#include "foundation/scenes/scene_controller.h"

#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"

namespace swell {

void SceneController::Start() {
  // Despite the field's name, the choice is acted on in Start, not in Awake.
  switch (processOnAwake) {
    case ProcessOnAwake::LoadScene:
      LoadScene(sceneName, delay);
      break;
    case ProcessOnAwake::AddScene:
      LoadAddScene(sceneName, delay);
      break;
    case ProcessOnAwake::UnloadScene:
      UnloadScene(sceneName, delay);
      break;
    case ProcessOnAwake::None:
      break;
  }
}

void SceneController::LoadScene(std::string name, float seconds) {
  auto op = Engine::Current().scenes().LoadSceneAsync(name, LoadSceneMode::Single);
  op->SetAllowSceneActivation(false);
  // The lambda captures op by value because the local is gone by the time the wait ends.
  DelayedCall(seconds, [op] { op->SetAllowSceneActivation(true); });
}

void SceneController::LoadAddScene(std::string name, float seconds) {
  auto op = Engine::Current().scenes().LoadSceneAsync(name, LoadSceneMode::Additive);
  op->SetAllowSceneActivation(false);
  DelayedCall(seconds, [op] { op->SetAllowSceneActivation(true); });
}

void SceneController::UnloadScene(std::string name, float seconds) {
  auto op = Engine::Current().scenes().UnloadSceneAsync(name);
  op->SetAllowSceneActivation(false);
  DelayedCall(seconds, [op] { op->SetAllowSceneActivation(true); });
}

void SceneController::DelayedCall(float second, std::function<void()> action) {
  StartWait(second, std::move(action));
}

void SceneController::Describe(TypeBuilder<SceneController>& t) {
  using Self = SceneController;
  // Each operation name has several overloads, so the cast picks the one to register; the
  // two-argument forms are not registered.
  t.Field("processOnAwake", &Self::processOnAwake)
      .Field("sceneName", &Self::sceneName)
      .Field("delay", &Self::delay)
      .Op("LoadScene", static_cast<void (Self::*)()>(&Self::LoadScene))
      .Op("LoadScene", static_cast<void (Self::*)(std::string)>(&Self::LoadScene))
      .Op("LoadScene", static_cast<void (Self::*)(float)>(&Self::LoadScene))
      .Op("LoadAddScene", static_cast<void (Self::*)()>(&Self::LoadAddScene))
      .Op("LoadAddScene", static_cast<void (Self::*)(std::string)>(&Self::LoadAddScene))
      .Op("LoadAddScene", static_cast<void (Self::*)(float)>(&Self::LoadAddScene))
      .Op("UnloadScene", static_cast<void (Self::*)()>(&Self::UnloadScene))
      .Op("UnloadScene", static_cast<void (Self::*)(std::string)>(&Self::UnloadScene))
      .Op("UnloadScene", static_cast<void (Self::*)(float)>(&Self::UnloadScene));
}

}  // namespace swell
