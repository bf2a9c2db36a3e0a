#pragma once
// Components that fire `Event` at once at the end of something: OnDisableEvent
// whenever it is disabled (also just before it is destroyed), OnDestroyEvent
// when it is destroyed (also when its scene is unloaded). Play() fires on demand.
#include "platform/core/callback_list.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class OnDisableEvent : public Behaviour {
 public:
  CallbackList Event;

  void OnDisable() override;
  void Play();
  static void Describe(TypeBuilder<OnDisableEvent>& t);
};

class OnDestroyEvent : public Behaviour {
 public:
  CallbackList Event;

  void OnDestroy() override;
  void Play();
  static void Describe(TypeBuilder<OnDestroyEvent>& t);
};

}  // namespace swell
