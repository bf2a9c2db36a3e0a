/*
 * Keeps two pictures in step with a toggle: Start shows the current state once, then a listener
 * passes each change to Show. The listener holds a Ref and checks it, so a change that arrives
 * after this component is gone does nothing.
 */
#include "feedback/options/option_toggle_image.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {

void OptionToggleImage::Start() {
  Toggle* t = toggle.Get();
  if (t == nullptr) {
    Log::Error(gameObject().name() + ": OptionToggleImage.toggle is not set.");
    return;
  }
  // Needed because the listener hears only later changes; without it both pictures would keep
  // their scene state until the first one.
  Show(t->isOn());
  Ref<OptionToggleImage> self(this);
  t->onValueChanged.AddListener([self](bool isOn) {
    if (OptionToggleImage* image = self.Get()) image->Show(isOn);
  });
}

void OptionToggleImage::Show(bool isOn) {
  // Each picture is checked by itself, so a toggle with only one of them set still works.
  if (Image* picture = on.Get()) picture->gameObject().SetActive(isOn);
  if (Image* picture = off.Get()) picture->gameObject().SetActive(!isOn);
}

void OptionToggleImage::Describe(TypeBuilder<OptionToggleImage>& t) {
  t.Field("toggle", &OptionToggleImage::toggle)
      .Field("on", &OptionToggleImage::on)
      .Field("off", &OptionToggleImage::off);
}

}  // namespace swell
