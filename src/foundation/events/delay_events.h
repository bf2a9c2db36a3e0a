#pragma once
// Components that fire `Event` once, `delay` seconds (unscaled) after their
// moment: DelayEvent at creation (when `playOnAwake`), StartEvent before the
// first frame, OnEnableEvent at every enabling. Play() fires on demand; each
// call schedules its own firing.
#include "platform/core/callback_list.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class DelayEvent : public Behaviour {
 public:
  bool playOnAwake = false;
  float delay = 0;
  CallbackList Event;

  void Awake() override;
  void Play();
  static void Describe(TypeBuilder<DelayEvent>& t);
};

class StartEvent : public Behaviour {
 public:
  float delay = 0;
  CallbackList Event;

  void Start() override;
  void Play();
  static void Describe(TypeBuilder<StartEvent>& t);
};

class OnEnableEvent : public Behaviour {
 public:
  float delay = 0;
  CallbackList Event;

  void OnEnable() override;
  void Play();
  static void Describe(TypeBuilder<OnEnableEvent>& t);
};

}  // namespace swell
