/*
 * Binds one shop button to a catalogue entry and turns its clicks into the callback given to Init.
 * Init leaves the lock state alone; SkinButtonCreator calls Unlock after it for owned skins.
 */
#include "skins/shop/skin_button.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace swell {

void SkinButton::Init(swell::Skin* skinData, SelectCallback e, int32_t index) {
  skin_ = skinData;
  index_ = index;
  // A null skin keeps the template's picture and label, and the click listener is still added.
  if (image && skinData != nullptr) image->SetSprite(skinData->Sprite());
  if (text && skinData != nullptr) text->SetText(skinData->assetName());
  if (!button) return;
  Ref<SkinButton> self(this);
  // The listener does not test unlocked_; receivers that care, such as SkinChangeSaver, check
  // Unlocked() themselves.
  button->onClick.AddListener([self, e = std::move(e)] {
    if (SkinButton* b = self.Get()) e(b);
  });
}

void SkinButton::Unlock() {
  unlocked_ = true;
  if (button) button->SetInteractable(true);
  // A lock drawn on the button itself goes with its image; a lock object of its own goes whole.
  if (!lockImage) return;
  if (&lockImage->gameObject() == &gameObject()) {
    lockImage->SetEnabled(false);
  } else {
    lockImage->gameObject().SetActive(false);
  }
}

void SkinButton::OnValidate() {
  // Only references left unset are filled in, so assigned ones stay.
  if (!rectTransform_) rectTransform_ = GetComponent<swell::RectTransform>();
  if (!button) button = GetComponent<swell::Button>();
}

void SkinButton::Describe(TypeBuilder<SkinButton>& t) {
  t.Field("rectTransform", &SkinButton::rectTransform_)
      .Field("button", &SkinButton::button)
      .Field("image", &SkinButton::image)
      .Field("lockImage", &SkinButton::lockImage)
      .Field("text", &SkinButton::text)
      .Field("price", &SkinButton::price);
}

}  // namespace swell
