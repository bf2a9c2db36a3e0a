/*
 * Mirrors the ledger's temporary part into a label, drawing once in Start and then only when the
 * polled amount changes.
 */
#include "economy/display/temporary_money_label.h"

#include "economy/money/money_manager.h"
#include "foundation/presentation/format_text.h"
#include "platform/core/type_registry.h"

namespace swell {

void TemporaryMoneyLabel::Start() {
  MoneyManager::Init();
  Show(MoneyManager::TemporaryMoney());
}

void TemporaryMoneyLabel::Update() {
  const int32_t coins = MoneyManager::TemporaryMoney();
  if (coins != shown_) Show(coins);
}

void TemporaryMoneyLabel::Show(int32_t coins) {
  // Recorded even without a label, so Update does not call Show again every frame.
  shown_ = coins;
  if (!text) return;
  text->SetText(coins > 0 ? FormatText(format, std::to_string(coins)) : std::string());
}

void TemporaryMoneyLabel::Describe(TypeBuilder<TemporaryMoneyLabel>& t) {
  t.Field("text", &TemporaryMoneyLabel::text).Field("format", &TemporaryMoneyLabel::format);
}

}  // namespace swell
