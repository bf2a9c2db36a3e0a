/*
 * Start launches two tweens with the same delay and duration, one for position and one for alpha,
 * and no per-frame code is needed. With the defaults both begin at 0.8 s and end at 1.8 s.
 */
#include "foundation/presentation/drift_away.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace swell {

void DriftAway::Start() {
  Transform& t = transform();
  Tweens::LocalMove(t, t.localPosition() + offset, duration)
      .SetDelay(delay)
      .SetEase(Ease::InQuad)
      .SetUpdate(true);
  Graphic* graphic = gameObject().GetComponent<Graphic>();
  if (graphic == nullptr) return;
  // The tween's functions hold a checked reference, so a graphic destroyed midway is skipped.
  Ref<Graphic> g(graphic);
  Tweens::To([g] { return g ? g->color().a : 0.0f; },
             [g](float a) {
               if (!g) return;
               Vec4 c = g->color();
               c.a = a;
               g->SetColor(c);
             },
             0.0f, duration, graphic)
      .SetDelay(delay)
      .SetUpdate(true);
}

void DriftAway::Describe(TypeBuilder<DriftAway>& t) {
  t.Field("offset", &DriftAway::offset)
      .Field("delay", &DriftAway::delay)
      .Field("duration", &DriftAway::duration);
}

}  // namespace swell
