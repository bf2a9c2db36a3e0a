#pragma once
// Shows the `on` picture while its toggle is on and the `off` picture while it
// is off (each picture's object is switched, so labels on it follow).
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"

namespace swell {

template <class T>
class TypeBuilder;

class OptionToggleImage : public Behaviour {
 public:
  Ref<Toggle> toggle;
  Ref<Image> on;
  Ref<Image> off;

  void Start() override;

  static void Describe(TypeBuilder<OptionToggleImage>& t);

 private:
  void Show(bool isOn);
};

}  // namespace swell
