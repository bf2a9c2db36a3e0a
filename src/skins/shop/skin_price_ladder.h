#pragma once
// The price of the next unlock, rising with each skin unlocked: the entry of
// `prices` for the number of unlocked buttons beyond `freeSkins` (the last
// entry once the list runs out). Announced at the shop's start-up and after
// every selection, as a number (for the money transaction button's
// ChangePrice) and as a text made from `format` ("{0}" stands for the price).
#include <string>
#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace swell {

template <class T>
class TypeBuilder;
class SkinManager;

class SkinPriceLadder : public Behaviour {
 public:
  CallbackListT<int32_t> PriceChanged;
  CallbackListT<std::string> PriceTextChanged;

  void Start() override;
  int32_t Price() const { return price; }

  static void Describe(TypeBuilder<SkinPriceLadder>& t);

 private:
  void Announce();

  Ref<SkinManager> manager;
  std::vector<int32_t> prices;
  int32_t freeSkins = 1;
  std::string format = "{0}";
  int32_t price = 0;
};

}  // namespace swell
