#pragma once
// Fires `Event` once per cycle, `interval` cycles (0 counts as 1, negative
// repeats without end), then `CompleteEvent`. A cycle lasts 2 x `delay`
// seconds of unscaled time: the schedule is a sequence of one `delay` wait
// that also has a start delay of `delay`, and a sequence's start delay is part
// of every cycle. Disabling pauses the schedule, enabling resumes it.
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"

namespace swell {

template <class T>
class TypeBuilder;

class IntervalEvent : public Behaviour {
 public:
  bool playOnAwake = true;
  int32_t interval = 0;
  float delay = 0;
  CallbackList Event;
  CallbackList CompleteEvent;
  // The running schedule; a new Play replaces it (the old one keeps running).
  SequenceHandle tween;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play();
  static void Describe(TypeBuilder<IntervalEvent>& t);
};

}  // namespace swell
