/*
 * Turns changes of the ledger's balance into a number that counts on a label. Start loads the
 * ledger and shows the balance without a count; from then on Update polls Source, and a difference
 * from beforeMoney starts a tween whose steps go through Show. beforeMoney is the target of the
 * newest count, not the number on screen, which lags behind it while the tween runs.
 */
#include "economy/display/money_viewer.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "economy/display/temporary_money_label.h"
#include "economy/money/money_manager.h"
#include "platform/core/registration.h"
#include "platform/tween/tweens.h"

namespace swell {

template <class Self, class Label>
void MoneyCounter<Self, Label>::Start() {
  MoneyManager::Init();
  beforeMoney = Source();
  Show(beforeMoney);
}

template <class Self, class Label>
int32_t MoneyCounter<Self, Label>::Source() const {
  return includeTempolaryMoney ? MoneyManager::Money() : MoneyManager::BeforeMoney();
}

template <class Self, class Label>
void MoneyCounter<Self, Label>::CheckFluct() {
  const int32_t source = Source();
  if (source != beforeMoney) Fluct(source);
}

template <class Self, class Label>
void MoneyCounter<Self, Label>::Fluct(int32_t value) {
  const int32_t from = beforeMoney;
  // Set before the tween starts, so the next frame's poll compares with the new target and does
  // not start the same count again.
  beforeMoney = value;
  Ref<Self> self(static_cast<Self*>(this));
  // The tween runs the eased fraction of the way; the number itself is worked
  // out in double, which holds every 32-bit balance exactly, so a float
  // rounding up near the end cannot show the target early.
  Tweens::To([] { return 0.0f; },
             [self, from, value](float done) {
               if (!self) return;
               // From 10 to 60, done = 0.5 gives 35 and done = 0.99 gives 59.5, shown as 59.
               const double v = from + (static_cast<double>(value) - from) * done;
               self->Show(static_cast<int64_t>(std::trunc(v)));
             },
             1.0f, duration, this)
      .SetEase(ease);
}

template <class Self, class Label>
void MoneyCounter<Self, Label>::Show(int64_t count) {
  Label* label = text.Get();
  if (label == nullptr) return;
  // The longest 64-bit number takes 20 characters with its sign; to_chars writes no terminator, so
  // the length comes from the end pointer.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
  const std::string_view shown(digits, static_cast<size_t>(end - digits));
  if (label->text() != shown) label->SetText(std::string(shown));
}

template <class Self, class Label>
void MoneyCounter<Self, Label>::Describe(TypeBuilder<Self>& t) {
  using Base = MoneyCounter<Self, Label>;
  t.Field("includeTempolaryMoney", static_cast<bool Self::*>(&Base::includeTempolaryMoney))
      .Field("text", static_cast<Ref<Label> Self::*>(&Base::text))
      .Field("duration", static_cast<float Self::*>(&Base::duration))
      .Field("ease", static_cast<Ease Self::*>(&Base::ease));
}

// The template bodies live in this source, so both versions are instantiated here for other
// sources to link against.
template class MoneyCounter<MoneyViewer, Text>;
template class MoneyCounter<RichMoneyViewer, RichText>;

void RegisterMoneyDisplayTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<MoneyViewer, Behaviour>("MoneyViewer");
  r.Add<RichMoneyViewer, Behaviour>("RichMoneyViewer");
  r.Add<TemporaryMoneyLabel, Behaviour>("TemporaryMoneyLabel");
}

}  // namespace swell
