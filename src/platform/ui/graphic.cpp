/*
 * Finds the RectTransform on the graphic's own object at each call, without caching; callers must
 * handle null when there is none.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/ui/component_lookup.h"

namespace swell {

RectTransform* Graphic::rectTransform() const {
  return FindComponent<RectTransform>(gameObject());
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace swell
