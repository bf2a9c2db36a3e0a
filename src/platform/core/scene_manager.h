#pragma once
// Loading and unloading scenes of the build. Every operation runs in the
// background: it finishes at the scene-operation step of a later frame, and
// an operation whose activation is held loads but waits for permission.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/load_error.h"
#include "platform/core/scene.h"

namespace swell {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  // 0.9 once loaded and waiting for permission, 1 when done (as players of engines expect).
  float progress() const { return done_ ? 1.0f : (loaded_ ? 0.9f : 0.0f); }
  bool allowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  // The load failed (unknown scene or broken data): the operation is done and did nothing.
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::string sceneName_;
  bool allow_ = true;
  bool loaded_ = false;
  bool done_ = false;
  bool failed_ = false;
  double readyAt_ = 0;  // unscaled time at which loading counts as finished
  std::unique_ptr<Scene> staged_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Loads at once (outside a frame) and returns the scene, or nullptr with the
  // problems logged and kept in lastErrors().
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // A scene from a file path or inline JSON text, for tests and tools.
  Scene* LoadSceneFromText(std::string_view name, const std::string& jsonText,
                           LoadSceneMode mode = LoadSceneMode::Additive);

  Scene* GetActiveScene() const;
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const { return loaded_[index].get(); }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }

  bool IsInBuild(std::string_view name);
  std::string PathOf(std::string_view sceneName) const;
  const LoadErrors& lastErrors() const { return lastErrors_; }

  // Loading takes at least this long (unscaled seconds); 0 = done at the next frame.
  void SetSimulatedLoadSeconds(double seconds) { simulatedLoadSeconds_ = seconds; }

  // Parses and builds a scene without making it live; errors go to `errors`.
  std::unique_ptr<Scene> BuildScene(std::string_view name, const std::string& path,
                                    const std::string* jsonText, LoadErrors& errors);

  // Engine side.
  void ProcessOperations();
  void UnloadAllNow();

 private:
  void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
  void UnloadNow(Scene& scene);

  // Each scene file is parsed once per run and rebuilt from the parsed form
  // while its text stays the same (the game scene is rebuilt every level).
  struct ParsedScenes;

  Engine& engine_;
  std::unique_ptr<ParsedScenes> parsed_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::vector<std::shared_ptr<AsyncOperation>> operations_;
  LoadErrors lastErrors_;
  double simulatedLoadSeconds_ = 0;
};

// First component of type T (or derived) on an active object of a loaded
// scene, in scene order and object creation order.
template <class T>
T* FindObjectOfType() {
  for (const auto& scene : Engine::Current().scenes().loadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (T* found = object->template GetComponent<T>()) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (const auto& scene : Engine::Current().scenes().loadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      for (T* c : object->template GetComponents<T>()) out.push_back(c);
    }
  }
  return out;
}

}  // namespace swell
