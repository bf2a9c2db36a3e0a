/*
 * Works out the price of the next skin from how many buttons are unlocked. Both manager events
 * lead to Announce, which recounts from scratch, so the price follows the buttons' present state
 * and no running total has to be kept in step.
 */
#include "skins/shop/skin_price_ladder.h"

#include <algorithm>

#include "foundation/presentation/format_text.h"
#include "platform/core/type_registry.h"
#include "skins/shop/skin_manager.h"

namespace swell {

void SkinPriceLadder::Start() {
  if (!manager) return;
  Ref<SkinPriceLadder> self(this);
  auto announce = [self](SkinButton*) {
    if (SkinPriceLadder* ladder = self.Get()) ladder->Announce();
  };
  manager->StartEvent.Add(announce);
  manager->SelectEvent.Add(announce);
}

void SkinPriceLadder::Announce() {
  if (prices.empty() || !manager) return;
  const auto unlocked = std::count_if(manager->Buttons.begin(), manager->Buttons.end(),
                                      [](const SkinButton* b) { return b->Unlocked(); });
  // With prices {100, 200, 300} and freeSkins 1, three unlocked buttons give step 2 and price 300;
  // six give 5, held at 2; none gives -1, held at 0. The empty list was turned away above, so the
  // upper bound is never negative.
  const auto step =
      std::clamp<int64_t>(unlocked - freeSkins, 0, static_cast<int64_t>(prices.size()) - 1);
  price = prices[static_cast<size_t>(step)];
  PriceChanged.Invoke(price);
  PriceTextChanged.Invoke(FormatText(format, std::to_string(price)));
}

void SkinPriceLadder::Describe(TypeBuilder<SkinPriceLadder>& t) {
  t.Field("manager", &SkinPriceLadder::manager)
      .Field("prices", &SkinPriceLadder::prices)
      .Field("freeSkins", &SkinPriceLadder::freeSkins)
      .Field("format", &SkinPriceLadder::format)
      .Field("PriceChanged", &SkinPriceLadder::PriceChanged)
      .Field("PriceTextChanged", &SkinPriceLadder::PriceTextChanged);
}

}  // namespace swell
