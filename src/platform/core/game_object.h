#pragma once
// A scene object: name, active flag, tag, layer, its Transform and its
// components. The owning Scene holds it; everything else holds Refs.
#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace swell {

class Scene;
template <class T>
class TypeBuilder;
template <class T>
T* ComponentAs(Component* c);

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/OnDisable (and Awake the first time) down the hierarchy.
  void SetActive(bool value);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  // Active in hierarchy and in a loaded (live) scene: only then do components get calls.
  bool IsLive() const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (T* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object first; inactive children only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  Component* AddComponentOfType(const TypeInfo& type);
  // Takes ownership; runs Awake/OnEnable when the object is live.
  void AttachComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  static void Describe(TypeBuilder<GameObject>& t);

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  friend class LifecycleDispatcher;
  void RefreshActiveInHierarchy();
  void SetScene(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;           // slot in the scene's object list, kept by the scene
  Transform* transform_ = nullptr;  // owned as components_[0]
  std::vector<std::unique_ptr<Component>> components_;
};

// The component as a T, or nullptr. Registered classes are told apart by their
// type records (a short walk up the registered bases, no RTTI search);
// unregistered ones (test doubles) and interfaces fall back to dynamic_cast.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    const TypeInfo& wanted = TypeOf<T>();
    const TypeInfo& type = c->Type();
    if (wanted.registered && type.registered) {
      T* found = type.IsA(wanted) ? static_cast<T*>(c) : nullptr;
      assert(found == dynamic_cast<T*>(c) && "a class is registered with the wrong base");
      return found;
    }
  }
  return dynamic_cast<T*>(c);
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
  }
  for (Transform* child : transform_->children()) {
    child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace swell
