#pragma once
// Changes scenes from editor-configured callbacks: loads one in place of all
// loaded ones, adds one, or unloads one. Loading starts at once in the
// background; the switch is held until `delay` seconds of scaled time have
// passed, so a transition can play meanwhile.
#include <string>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class SceneController : public Behaviour {
 public:
  enum class ProcessOnAwake { None = 0, LoadScene = 1, AddScene = 2, UnloadScene = 3 };

  ProcessOnAwake processOnAwake = ProcessOnAwake::None;
  std::string sceneName;
  float delay = 0;

  void Start() override;

  void LoadScene(std::string sceneName, float delay);
  void LoadScene(std::string sceneName) { LoadScene(std::move(sceneName), delay); }
  void LoadScene(float delay) { LoadScene(sceneName, delay); }
  void LoadScene() { LoadScene(sceneName, delay); }

  void LoadAddScene(std::string sceneName, float delay);
  void LoadAddScene(std::string sceneName) { LoadAddScene(std::move(sceneName), delay); }
  void LoadAddScene(float delay) { LoadAddScene(sceneName, delay); }
  void LoadAddScene() { LoadAddScene(sceneName, delay); }

  void UnloadScene(std::string sceneName, float delay);
  void UnloadScene(std::string sceneName) { UnloadScene(std::move(sceneName), delay); }
  void UnloadScene(float delay) { UnloadScene(sceneName, delay); }
  void UnloadScene() { UnloadScene(sceneName, delay); }

  static void Describe(TypeBuilder<SceneController>& t);

 private:
  void DelayedCall(float second, std::function<void()> action);
};

}  // namespace swell
