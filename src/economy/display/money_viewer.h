#pragma once
// The money label: shows the ledger's balance as a whole number and, when it
// changes, counts from the old number to the new one over `duration` seconds
// of game time with `ease`, instead of jumping. MoneyViewer drives a plain
// label, RichMoneyViewer a rich-text one; a scene holds at most one of each.
//
// A count still running when the balance changes again is not stopped: the
// new count starts from the previous target, both write the label while they
// overlap, and the newest, which ends last, leaves its target on the label.
#include <cstdint>

#include "foundation/singleton/singleton_behaviour.h"
#include "platform/tween/tween_types.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

template <class Self, class Label>
class MoneyCounter : public SingletonBehaviour<Self> {
 public:
  // True: the saved and temporary money together; false: the saved part only.
  bool includeTempolaryMoney = true;
  Ref<Label> text;
  float duration = 1;
  Ease ease = Ease::OutQuart;

  void Start() override;
  void Update() override { CheckFluct(); }

  // The number the label was last set to count to.
  int32_t BeforeMoney() const { return beforeMoney; }

  static void Describe(TypeBuilder<Self>& t);

 private:
  int32_t Source() const;
  void CheckFluct();
  void Fluct(int32_t value);
  // The label shows `count` truncated toward zero.
  void Show(int64_t count);

  int32_t beforeMoney = 0;
};

class MoneyViewer final : public MoneyCounter<MoneyViewer, Text> {};
class RichMoneyViewer final : public MoneyCounter<RichMoneyViewer, RichText> {};

void RegisterMoneyDisplayTypes();

}  // namespace swell
