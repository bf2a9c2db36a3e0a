/*
 * Tips the hurdle to 89 degrees about x over half a second, with Hit registered as a named
 * operation.
 */
#include "race/course/hurdle.h"

#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void Hurdle::Hit() {
  Tweens::Rotate(transform(), Vec3(89, 0, 0), 0.5f).SetEase(Ease::OutBounce);
}

void Hurdle::Describe(TypeBuilder<Hurdle>& t) {
  t.Op("Hit", &Hurdle::Hit);
}

}  // namespace swell
