#pragma once
// One shop button: shows a skin's icon and asset name, carries whether the
// skin is unlocked, and reports presses to the skin manager.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "skins/records/skin.h"

namespace swell {

template <class T>
class TypeBuilder;

class SkinButton : public Behaviour {
 public:
  using SelectCallback = std::function<void(SkinButton*)>;

  // Binds the button to `skinData`; every call adds one more press callback.
  void Init(swell::Skin* skinData, SelectCallback e, int32_t index);
  // Shows the button as unlocked and makes it pressable; idempotent.
  void Unlock();
  void UpdateIndex(int32_t i) { index_ = i; }

  swell::Skin* Skin() const { return skin_.Get(); }
  int32_t Index() const { return index_; }
  bool Unlocked() const { return unlocked_; }
  swell::RectTransform* rectTransform() const { return rectTransform_.Get(); }

  void OnValidate() override;

  static void Describe(TypeBuilder<SkinButton>& t);

  int32_t price = 0;

 private:
  Ref<swell::RectTransform> rectTransform_;
  Ref<swell::Button> button;
  Ref<swell::Image> image;
  Ref<swell::Image> lockImage;
  Ref<swell::Text> text;

  Ref<swell::Skin> skin_;
  int32_t index_ = 0;
  bool unlocked_ = false;
};

}  // namespace swell
