#pragma once
// Turns a locked skin into an unlocked, selected and stored one: a random
// locked skin, the last selected (tried-on) skin, or a given button. It
// charges nothing: the money transaction button beside it takes the price.
#include "platform/core/component.h"
#include "skins/shop/skin_manager.h"

namespace swell {

template <class T>
class TypeBuilder;

class SkinUnlocker : public Behaviour {
 public:
  void Start() override;

  bool UnlockRandom();
  bool UnlockSelectButton();
  bool Unlock(SkinButton* button);
  void _UnlockRandom() { (void)UnlockRandom(); }
  void _UnlockSelectButton() { (void)UnlockSelectButton(); }
  void _Unlock(SkinButton* target) { (void)Unlock(target); }

  SkinButton* Selected() const { return button.Get(); }

  static void Describe(TypeBuilder<SkinUnlocker>& t);

 private:
  void UnlockProcess(SkinButton& target);

  Ref<SkinManager> manager;
  Ref<SkinButton> button;
};

}  // namespace swell
