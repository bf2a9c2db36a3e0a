#pragma once
// Shows the save's notice (damage found and what was restored, a save that
// cannot be written) on its label at the first frame; an object with nothing
// to say switches itself off.
#include "platform/core/component.h"
#include "platform/ui/rich_text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

class SaveNoticeLabel : public Behaviour {
 public:
  Ref<RichText> text;

  void Start() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<SaveNoticeLabel>& t);
};

}  // namespace swell
