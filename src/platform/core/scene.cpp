#include "platform/core/scene.h"

#include <algorithm>

namespace swell {

namespace {
int g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, std::string path, bool live)
    : name_(std::move(name)), path_(std::move(path)), live_(live), handle_(g_nextSceneHandle++) {}

Scene::~Scene() {
  // Children before parents would not matter: destructors touch only their own object.
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject& go = *owned;
  Adopt(std::move(owned));
  if (parent != nullptr) go.transform().SetParent(parent, false);
  return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects()) {
    if (o->transform().parent() == nullptr) roots.push_back(o.get());
  }
  return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->SetScene(this);
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  // Removing from the middle of a list of thousands, once per destroyed object,
  // made a frame that picks up a few coins cost as much as the scene is big.
  const size_t index = object.sceneIndex_;
  if (object.scene_ != this || index >= objects_.size() || objects_[index].get() != &object) {
    return nullptr;
  }
  std::unique_ptr<GameObject> out = std::move(objects_[index]);
  ++released_;
  // A scene that is never read again must not keep a slot for every object it lost.
  if (2 * released_ > objects_.size()) Compact();
  out->SetScene(nullptr);
  return out;
}

void Scene::Compact() const {
  if (released_ == 0) return;
  size_t kept = 0;
  for (auto& o : objects_) {
    if (o == nullptr) continue;
    o->sceneIndex_ = kept;
    if (&objects_[kept] != &o) objects_[kept] = std::move(o);
    ++kept;
  }
  objects_.resize(kept);
  released_ = 0;
}

}  // namespace swell
