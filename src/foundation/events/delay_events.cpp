/*
 * Three components share one path: a lifecycle hook calls Play, which hands the firing of Event to
 * FireAfterUnscaled. They differ only in the hook, and in DelayEvent needing playOnAwake to fire
 * by itself.
 */
#include "foundation/events/delay_events.h"

#include "foundation/events/delayed_firing.h"
#include "platform/core/type_registry.h"

namespace swell {

void DelayEvent::Awake() {
  if (playOnAwake) Play();
}
void DelayEvent::Play() {
  // The lambda gets the component as an argument instead of capturing this, because it may be
  // destroyed during the wait.
  FireAfterUnscaled(*this, delay, [](DelayEvent& self) { self.Event.Invoke(); });
}
void DelayEvent::Describe(TypeBuilder<DelayEvent>& t) {
  t.Field("playOnAwake", &DelayEvent::playOnAwake)
      .Field("delay", &DelayEvent::delay)
      .Field("Event", &DelayEvent::Event)
      .Op("Play", &DelayEvent::Play);
}

void StartEvent::Start() {
  Play();
}
void StartEvent::Play() {
  FireAfterUnscaled(*this, delay, [](StartEvent& self) { self.Event.Invoke(); });
}
void StartEvent::Describe(TypeBuilder<StartEvent>& t) {
  t.Field("delay", &StartEvent::delay)
      .Field("Event", &StartEvent::Event)
      .Op("Play", &StartEvent::Play);
}

// Disabling does not cancel a pending firing: with a delay of 2, enabling at 0 and again at 1
// fires at about 2 and 3.
void OnEnableEvent::OnEnable() {
  Play();
}
void OnEnableEvent::Play() {
  FireAfterUnscaled(*this, delay, [](OnEnableEvent& self) { self.Event.Invoke(); });
}
void OnEnableEvent::Describe(TypeBuilder<OnEnableEvent>& t) {
  t.Field("delay", &OnEnableEvent::delay)
      .Field("Event", &OnEnableEvent::Event)
      .Op("Play", &OnEnableEvent::Play);
}

}  // namespace swell
