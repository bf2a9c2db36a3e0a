/*
 * Both components route their engine callback through their own public Play(), so the callback and
 * a manual Play, which Describe() exposes as an operation, invoke the same list.
 */
#include "foundation/events/lifecycle_events.h"

#include "platform/core/type_registry.h"

namespace swell {

void OnDisableEvent::OnDisable() {
  Play();
}
void OnDisableEvent::Play() {
  Event.Invoke();
}
void OnDisableEvent::Describe(TypeBuilder<OnDisableEvent>& t) {
  t.Field("Event", &OnDisableEvent::Event).Op("Play", &OnDisableEvent::Play);
}

void OnDestroyEvent::OnDestroy() {
  Play();
}
void OnDestroyEvent::Play() {
  Event.Invoke();
}
void OnDestroyEvent::Describe(TypeBuilder<OnDestroyEvent>& t) {
  t.Field("Event", &OnDestroyEvent::Event).Op("Play", &OnDestroyEvent::Play);
}

}  // namespace swell
