/*
 * Both components draw an index and invoke the list found there. RandomEvent does so within
 * Play(), while ProbabilityEvent hands the chosen index to a delayed call. Its Start() has to run
 * before Play(), because Pick() compares the draw with the running totals built there.
 */
#include "foundation/events/random_events.h"

#include "foundation/events/delayed_firing.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"

namespace swell {

void RandomEvent::Start() {
  if (playOnAwake) Play();
}

void RandomEvent::Play() {
  if (Events.empty()) return;
  const int index = Random::Range(0, static_cast<int>(Events.size()));
  Events[index].Invoke();
}

void RandomEvent::Describe(TypeBuilder<RandomEvent>& t) {
  t.Field("playOnAwake", &RandomEvent::playOnAwake)
      .Field("Events", &RandomEvent::Events)
      .Op("Play", &RandomEvent::Play);
}

void ProbabilityEvent::Start() {
  float total = 0;
  for (ProbabilityElement& e : elements) {
    // Weights 1, 3, 6 become 1, 4, 10 and sumWeight 10, so a draw of 3.5 passes the first total
    // and lands on index 1. The authored weights are overwritten.
    e.weight += total;
    total = e.weight;
  }
  sumWeight = total;
  if (playOnAwake) Play();
}

int ProbabilityEvent::Pick(float v) const {
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].weight >= v) return static_cast<int>(i);
  }
  return -1;
}

void ProbabilityEvent::Play() {
  value = Random::value() * sumWeight;
  const int index = Pick(value);
  if (index < 0) return;
  // An index is captured, not a reference, because editing the vector during the delay could leave
  // a reference dangling.
  FireAfterUnscaled(*this, elements[index].delay, [index](ProbabilityEvent& self) {
    // The list may have been edited meanwhile; an element gone is not fired.
    if (static_cast<size_t>(index) < self.elements.size()) self.elements[index].Event.Invoke();
  });
}

void ProbabilityEvent::Describe(TypeBuilder<ProbabilityEvent>& t) {
  t.Field("playOnAwake", &ProbabilityEvent::playOnAwake)
      .Field("elements", &ProbabilityEvent::elements)
      .Field("sumWeight", &ProbabilityEvent::sumWeight)
      .Field("value", &ProbabilityEvent::value)
      .Op("Play", &ProbabilityEvent::Play);
}

}  // namespace swell
