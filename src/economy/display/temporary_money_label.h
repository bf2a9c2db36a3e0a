#pragma once
// The race's coins beside a money label that shows the saved money only: the
// temporary money as "+N" (through `format`'s "{0}") while there is some, and
// nothing otherwise. Polls the ledger every frame, as the money labels do.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/ui/rich_text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

class TemporaryMoneyLabel : public Behaviour {
 public:
  Ref<RichText> text;
  std::string format = "+{0}";

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<TemporaryMoneyLabel>& t);

 private:
  void Show(int32_t coins);
  int32_t shown_ = 0;
};

}  // namespace swell
