/*
 * Keeps a scene's list of owned objects in step with each object's pointer back to its scene:
 * Adopt sets both, Release undoes both, and CreateObject goes through Adopt before it attaches the
 * parent.
 */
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
  objects_.TakeAll();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  // Taken before the move; the object stays at its heap address when ownership passes to the list.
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
  objects_.Add(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  // An object of another scene is left alone and null is returned.
  if (object.scene_ != this) return nullptr;
  std::unique_ptr<GameObject> out = objects_.Take(object);
  if (out != nullptr) out->SetScene(nullptr);
  return out;
}

}  // namespace swell
