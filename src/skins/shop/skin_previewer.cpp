/*
 * Swaps the model under previewParent on the manager's start and on each selection, both through
 * UpdatePreview, and turns a transform a little every frame.
 */
#include "skins/shop/skin_previewer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace swell {

void SkinPreviewer::Start() {
  if (!manager) return;
  // The handler holds a Ref rather than `this`, so an event raised once the previewer is gone
  // finds null and does nothing.
  Ref<SkinPreviewer> self(this);
  auto show = [self](SkinButton* button) {
    if (SkinPreviewer* p = self.Get()) p->UpdatePreview(button);
  };
  manager->StartEvent.Add(show);
  manager->SelectEvent.Add(show);
}

void SkinPreviewer::UpdatePreview(SkinButton* button) {
  if (button == nullptr || !previewParent) return;
  if (previewParent->childCount() > 0) Destroy(&previewParent->GetChild(0)->gameObject());
  // A button without a skin or template leaves the stand empty, since the old model is already on
  // its way out.
  if (button->Skin() != nullptr && button->Skin()->Template() != nullptr) {
    Instantiate(*button->Skin()->Template(), previewParent.Get());
  }
  if (tryOnDisplay) tryOnDisplay->SetActive(!button->Unlocked());
}

void PreviewRotatior::Update() {
  Transform& t = transform();
  // Scaling by deltaTime makes vector a turn per second: 90 on one axis adds 1.5 in a frame of
  // 1/60 s.
  t.SetRotation(t.rotation() * EulerToQuat(vector * Time::deltaTime()));
}

void SkinPreviewer::Describe(TypeBuilder<SkinPreviewer>& t) {
  t.Field("manager", &SkinPreviewer::manager)
      .Field("previewParent", &SkinPreviewer::previewParent)
      .Field("tryOnDisplay", &SkinPreviewer::tryOnDisplay);
}

void PreviewRotatior::Describe(TypeBuilder<PreviewRotatior>& t) {
  t.Field("vector", &PreviewRotatior::vector);
}

}  // namespace swell
