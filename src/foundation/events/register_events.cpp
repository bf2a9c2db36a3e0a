/*
 * Enters the event components in the shared TypeRegistry, each with Behaviour as its base. The
 * registered names are string literals, so renaming a class does not change the name it is looked
 * up by.
 */
#include "foundation/events/register_events.h"

#include "foundation/events/delay_events.h"
#include "foundation/events/interval_event.h"
#include "foundation/events/lifecycle_events.h"
#include "foundation/events/random_events.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterEventTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<DelayEvent, Behaviour>("DelayEvent");
  r.Add<StartEvent, Behaviour>("StartEvent");
  r.Add<OnEnableEvent, Behaviour>("OnEnableEvent");
  r.Add<OnDisableEvent, Behaviour>("OnDisableEvent");
  r.Add<OnDestroyEvent, Behaviour>("OnDestroyEvent");
  r.Add<IntervalEvent, Behaviour>("IntervalEvent");
  r.Add<RandomEvent, Behaviour>("RandomEvent");
  r.Add<ProbabilityEvent, Behaviour>("ProbabilityEvent");
}

}  // namespace swell
