#pragma once
// The delayed firing every event component uses: after `delay` seconds of
// unscaled time, at the earliest at the next update of the tween layer, run
// `fire` on the component — unless the component's object (or the component
// itself) has been destroyed first. Disabling the object does not cancel it.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"

namespace swell {

template <class T, class Fire>
void FireAfterUnscaled(T& component, float delay, Fire fire) {
  Ref<T> self(&component);
  TweenHandle call = Tweens::DelayedCall(
      delay,
      [self, fire]() {
        if (T* c = self.Get()) fire(*c);
      },
      true);
  if (component.attached()) call.SetLink(component.gameObject());
}

}  // namespace swell
