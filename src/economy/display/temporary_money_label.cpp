#include "economy/display/temporary_money_label.h"

#include "economy/money/money_manager.h"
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
  shown_ = coins;
  if (!text) return;
  std::string line;
  if (coins > 0) {
    line = format;
    if (const size_t at = line.find("{0}"); at != std::string::npos) {
      line.replace(at, 3, std::to_string(coins));
    }
  }
  text->SetText(std::move(line));
}

void TemporaryMoneyLabel::Describe(TypeBuilder<TemporaryMoneyLabel>& t) {
  t.Field("text", &TemporaryMoneyLabel::text).Field("format", &TemporaryMoneyLabel::format);
}

}  // namespace swell
