/*
 * Keeps a scene object's components and active state, and turns changes in either into lifecycle
 * calls. The dispatcher is reached only when an object's live state flips, or when a behaviour is
 * attached to or toggled on a live object. Without an engine the flags still change, but no calls
 * go out.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace swell {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

// A vector's own destructor promises no element order, hence the explicit loop.
GameObject::~GameObject() {
  // Components go in reverse order of attachment; the Transform last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::IsLive() const {
  return activeInHierarchy_ && scene_ != nullptr && scene_->isLive();
}

// Reads the parent's cached flag, so the parent must be refreshed first; that is why the walk goes
// top down. With activeSelf_ true under an inactive parent the result is false, and the same
// follows for the whole subtree.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_->parent();
  activeInHierarchy_ = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
  for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Sampled before the refresh overwrites the cached flag. Under an inactive parent both samples
  // are false, so nothing is dispatched.
  const bool wasLive = IsLive();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  const bool nowLive = IsLive();
  if (!Engine::Exists()) return;
  Engine& engine = Engine::Current();
  if (!wasLive && nowLive) engine.lifecycle().ActivateTree(*this);
  if (wasLive && !nowLive) engine.lifecycle().DeactivateTree(*this, true);
  engine.FlushDestroyQueueOutsideFrame();
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->transform_ = transform_;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  // The component is already listed here, so callbacks run by the activation can find it with
  // GetComponent.
  if (auto* b = ComponentAs<Behaviour>(raw); b != nullptr && IsLive() && Engine::Exists()) {
    Engine::Current().lifecycle().ActivateBehaviour(*b);
  }
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) {
  if (!type.factory) {
    Log::Error("Cannot add component '" + type.name + "': the class is abstract or unregistered.");
    return nullptr;
  }
  std::unique_ptr<Object> made = type.factory();
  auto* component = dynamic_cast<Component*>(made.get());
  if (component == nullptr) {
    Log::Error("'" + type.name + "' is not a component.");
    return nullptr;
  }
  // Ownership moves to the Component pointer; without the release both would delete the object.
  made.release();
  AttachComponent(std::unique_ptr<Component>(component));
  return component;
}

void GameObject::Describe(TypeBuilder<GameObject>& t) {
  t.Op("SetActive", &GameObject::SetActive);
}

const std::string& Component::name() const {
  return gameObject_->name();
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an object that is not live, only the flag changes.
  if (!Engine::Exists() || !attached() || !gameObject().IsLive()) return;
  if (value) {
    Engine::Current().lifecycle().ActivateBehaviour(*this);
  } else {
    Engine::Current().lifecycle().DeactivateBehaviour(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && attached() && gameObject().IsLive();
}

void Behaviour::StartWait(float seconds, std::function<void()> then) {
  Engine::Current().AddWait(*this, seconds, std::move(then));
}

}  // namespace swell
