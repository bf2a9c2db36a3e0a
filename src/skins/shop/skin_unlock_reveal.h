#pragma once
// The reveal after an unlock: when the shop announces a selection that came
// with a new entry in its unlocks, the new skin's icon and name are shown for
// a moment ("NEW SKIN!" and the name, through `format`'s "{0}").
#include <string>

#include "foundation/presentation/show_briefly.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text_label.h"

namespace swell {

template <class T>
class TypeBuilder;
class SkinManager;

class SkinUnlockReveal : public Behaviour {
 public:
  Ref<SkinManager> manager;
  Ref<Image> icon;
  Ref<RichText> label;
  Ref<ShowBriefly> show;
  std::string format = "<b>NEW SKIN!</b>\n{0}";

  void Start() override;

  static void Describe(TypeBuilder<SkinUnlockReveal>& t);

 private:
  size_t seen_ = 0;
};

}  // namespace swell
