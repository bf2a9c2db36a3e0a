#pragma once
// The advertisement card's clock: shows the seconds left on a label (rounded
// up, "2", "1") and fires `EndEvent` once when `seconds` of unscaled time have
// passed or when Close() is pressed, whichever comes first. The scene hangs
// the way back to "Game" on `EndEvent`, so the card can never hold the player
// and never starts two loads.
#include <string>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/ui/rich_text_label.h"

namespace swell {

template <class T>
class TypeBuilder;

class AdsCountdown : public Behaviour {
 public:
  float seconds = 2;
  Ref<RichText> label;
  CallbackList EndEvent;

  void Start() override;
  void Update() override;
  void Close();

  bool Ended() const { return ended_; }

  static void Describe(TypeBuilder<AdsCountdown>& t);

 private:
  void ShowRemaining();

  double startedAt_ = 0;
  int shown_ = -1;
  bool ended_ = false;
};

}  // namespace swell
