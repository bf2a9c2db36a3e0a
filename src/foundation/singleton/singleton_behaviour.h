#pragma once
// Base of the one-per-scene managers, reached as T::Instance() without a
// reference set in the editor. The registration is a weak handle, so a
// manager destroyed with its scene reads as absent and the next access finds
// the new scene's one. It is kept per world: another engine in the same
// process registers and finds its own managers.
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/core/world_value.h"

namespace swell {

template <class T>
class SingletonBehaviour : public Behaviour {
 public:
  static T* Instance() {
    Ref<T>& instance = Registered();
    if (!instance) {
      T* found = FindObjectOfType<T>();
      if (found == nullptr) {
        Log::Error(ClassName() + " is nothing.");
        return nullptr;
      }
      instance = found;
    }
    return instance.Get();
  }

  void Awake() override { CheckInstance(); }

 protected:
  // Registers this component if none is; a second one removes itself (the
  // component only: its object and the object's other components stay).
  bool CheckInstance() {
    Ref<T>& instance = Registered();
    if (!instance) {
      instance = static_cast<T*>(this);
      return true;
    }
    if (Instance() != this) {
      Destroy(this);
      return false;
    }
    return true;
  }

 private:
  static std::string ClassName() {
    const TypeInfo& type = TypeOf<T>();
    return type.registered ? type.name : typeid(T).name();
  }
  static Ref<T>& Registered() { return WorldValue<SingletonBehaviour<T>, Ref<T>>::Slot(); }
};

}  // namespace swell
