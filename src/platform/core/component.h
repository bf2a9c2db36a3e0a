#pragma once
// Component: something attached to a GameObject. Behaviour: a component with
// an enabled flag and the lifecycle calls the engine makes.
//
// Lifecycle (only while the object is active in a loaded scene):
//   Awake once, then OnEnable on every enabling, Start before the first
//   Update, Update each frame, LateUpdate after every Update of the frame,
//   OnTriggerEnter from the physics step, OnDisable when disabled or
//   deactivated, OnDestroy once when destroyed (also on scene unload),
//   OnValidate after the loader (or an editor) has set the fields.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace swell {

class GameObject;
class Transform;
class Collider;
class Engine;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  // Kept beside the object: reading it does not touch the object itself.
  Transform& transform() const { return *transform_; }
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;
  bool attached() const { return gameObject_ != nullptr; }

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which it keeps for life
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in a loaded scene.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnValidate() {}

  // Runs `then` after `seconds` of scaled game time, at the earliest in the
  // next frame. The wait belongs to this behaviour: it is dropped for good when
  // the object is deactivated or destroyed before it ends.
  void StartWait(float seconds, std::function<void()> then);

 private:
  friend class GameObject;
  friend class Engine;
  friend class LifecycleDispatcher;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;      // OnDestroy ran or is about to
  bool inStartQueue_ = false;
  bool inUpdateList_ = false;
  bool inLateList_ = false;
  bool dying_ = false;         // its memory is about to go: lists drop it
  uint32_t updateIndex_ = 0;   // position in the update list while inUpdateList_
  uint32_t lateIndex_ = 0;     // position in the late-update list while inLateList_
  uint32_t routineEpoch_ = 0;  // bumped on deactivation: pending waits die
  uint64_t dispatchSeq_ = 0;   // order of first enabling, for stable dispatch
};

}  // namespace swell
