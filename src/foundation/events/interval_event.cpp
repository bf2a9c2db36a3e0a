/*
 * Runs a repeating tween sequence that fires Event after each cycle and CompleteEvent after the
 * last. Play builds the sequence and stores its handle in tween, which the enable and disable
 * hooks resume and pause.
 */
#include "foundation/events/interval_event.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void IntervalEvent::Start() {
  if (playOnAwake) Play();
}

void IntervalEvent::OnEnable() {
  tween.Play();
}
// Acts only on the latest schedule; one replaced by a second Play is no longer reachable from
// here.
void IntervalEvent::OnDisable() {
  tween.Pause();
}

void IntervalEvent::Play() {
  // An interval of 0 gives 1 loop, 3 gives 3, and -5 gives -1, the endless setting, for which
  // CompleteEvent does not come.
  const int loops = interval == 0 ? 1 : (interval < 0 ? -1 : interval);
  Ref<IntervalEvent> self(this);
  // With delay 0.5 and interval 3, Event fires at about 1, 2 and 3 seconds, and CompleteEvent
  // follows the third.
  tween = Tweens::Sequence()
              .AppendInterval(delay)
              .SetLoops(loops)
              .SetDelay(delay)
              .SetUpdate(true)
              .OnStepComplete([self] {
                if (IntervalEvent* e = self.Get()) e->Event.Invoke();
              })
              .OnComplete([self] {
                if (IntervalEvent* e = self.Get()) e->CompleteEvent.Invoke();
              });
  if (attached()) tween.SetLink(gameObject());
}

void IntervalEvent::Describe(TypeBuilder<IntervalEvent>& t) {
  t.Field("playOnAwake", &IntervalEvent::playOnAwake)
      .Field("interval", &IntervalEvent::interval)
      .Field("delay", &IntervalEvent::delay)
      .Field("Event", &IntervalEvent::Event)
      .Field("CompleteEvent", &IntervalEvent::CompleteEvent)
      .Op("Play", &IntervalEvent::Play);
}

}  // namespace swell
