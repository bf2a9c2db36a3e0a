#pragma once
// A scene owns its GameObjects (in creation order; the hierarchy lives in the
// Transforms). A live scene is loaded and running: its objects get lifecycle
// calls. The asset database keeps templates in a scene that is never live.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/gap_list.h"

namespace swell {

class Scene {
 public:
  Scene(std::string name, std::string path, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  bool isLive() const { return live_; }
  int handle() const { return handle_; }

  // A new active object at the scene root (or under `parent`, keeping its local placement zero).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_.Items(); }
  int ObjectCount() const { return static_cast<int>(objects_.Size()); }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  void Adopt(std::unique_ptr<GameObject> object);
  // Takes the object out in constant time (a destroyed coin must not cost a
  // pass over a scene of thousands).
  std::unique_ptr<GameObject> Release(GameObject& object);

  std::string name_;
  std::string path_;
  bool live_;
  int handle_;
  GapList<std::unique_ptr<GameObject>, &GameObject::sceneIndex_> objects_;
};

}  // namespace swell
