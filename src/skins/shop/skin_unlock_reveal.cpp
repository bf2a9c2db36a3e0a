/*
 * Shows a newly unlocked skin by watching the length of the manager's unlock list. StartEvent
 * records the starting length in seen_, so skins loaded from the store are not revealed, and each
 * later selection is compared with it.
 */
#include "skins/shop/skin_unlock_reveal.h"

#include "foundation/presentation/format_text.h"
#include "platform/core/type_registry.h"
#include "skins/shop/skin_button.h"
#include "skins/shop/skin_manager.h"

namespace swell {

void SkinUnlockReveal::Start() {
  if (!manager) return;
  Ref<SkinUnlockReveal> self(this);
  manager->StartEvent.Add([self](SkinButton*) {
    if (SkinUnlockReveal* r = self.Get()) r->seen_ = r->manager->Unlocks.size();
  });
  manager->SelectEvent.Add([self](SkinButton* button) {
    SkinUnlockReveal* r = self.Get();
    if (r == nullptr || button == nullptr || button->Skin() == nullptr) return;
    // With seen_ at 3, choosing an owned skin leaves the list at 3 and stops here; an unlock makes
    // it 4 and goes on. The list must therefore grow before SelectEvent fires.
    if (r->manager->Unlocks.size() <= r->seen_) return;
    r->seen_ = r->manager->Unlocks.size();
    if (r->icon) r->icon->SetSprite(button->Skin()->Sprite());
    if (r->label) r->label->SetText(FormatText(r->format, button->Skin()->Name()));
    if (r->show) r->show->Show();
  });
}

void SkinUnlockReveal::Describe(TypeBuilder<SkinUnlockReveal>& t) {
  t.Field("manager", &SkinUnlockReveal::manager)
      .Field("icon", &SkinUnlockReveal::icon)
      .Field("label", &SkinUnlockReveal::label)
      .Field("show", &SkinUnlockReveal::show)
      .Field("format", &SkinUnlockReveal::format);
}

}  // namespace swell
