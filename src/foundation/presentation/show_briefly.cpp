/*
 * Shows the target with a quick pop from 0.7 to full size and hides it after `seconds`.
 */
#include "foundation/presentation/show_briefly.h"

#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void ShowBriefly::Show() {
  if (!target) return;
  target->SetActive(true);
  Transform& t = target->transform();
  Tweens::KillAll(t);
  t.SetLocalScale(Vec3(0.7f));
  Tweens::Scale(t, 1.0f, 0.25f).SetEase(Ease::OutBack).SetUpdate(true);
  // Only the latest Show may hide the target: with `seconds` 2 and calls at 0 s and 1 s, the first
  // timer finds 2 instead of 1 and does nothing.
  const int mine = ++shown_;
  Ref<ShowBriefly> self(this);
  Tweens::DelayedCall(
      seconds,
      [self, mine] {
        ShowBriefly* s = self.Get();
        if (s != nullptr && s->shown_ == mine && s->target) s->target->SetActive(false);
      },
      /*unscaled=*/true)
      .SetLink(gameObject());
}

void ShowBriefly::Describe(TypeBuilder<ShowBriefly>& t) {
  t.Field("target", &ShowBriefly::target)
      .Field("seconds", &ShowBriefly::seconds)
      .Op("Show", &ShowBriefly::Show);
}

}  // namespace swell
