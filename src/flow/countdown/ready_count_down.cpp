/*
 * Runs the count as a chain of tweens: UpdateText shows one word and starts its shrink, and the
 * end of that tween calls UpdateText with one less. OnEnable and Play only choose the starting
 * number. The current number is kept in no field; it travels in the completion callback, and zero
 * ends the chain.
 */
#include "flow/countdown/ready_count_down.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void ReadyCountDown::OnEnable() {
  if (playOnAwake) Play(count);
}

void ReadyCountDown::Play(int32_t from) {
  // Counting down from below zero would never reach the final word.
  if (from < 0) {
    Log::Warning(name() + ": ReadyCountDown cannot count from " + std::to_string(from) +
                 "; it shows \"" + zeroText + "\" at once.");
    from = 0;
  }
  UpdateText(from);
}

void ReadyCountDown::UpdateText(int32_t c) {
  RichText* label = text.Get();
  if (label == nullptr) {
    Log::Error(name() + ": ReadyCountDown has no label to count on (field text); nothing runs.");
    return;
  }
  label->SetText(c != 0 ? std::to_string(c) : zeroText);
  // Rasterised once per word at its largest, then only scaled as it shrinks.
  label->SetRasterScale(std::max(appealTextSize, 1.0f));
  Transform& rect = label->transform();
  rect.SetLocalScale(Vec3(appealTextSize));
  Ref<ReadyCountDown> self(this);
  // Holds a Ref because the component can be destroyed while the tween runs; the chain then simply
  // stops.
  Tweens::Scale(rect, 1.0f, interval).OnComplete([self, c] {
    ReadyCountDown* me = self.Get();
    if (me == nullptr) return;
    // From 3 the calls run 3, 2, 1, 0, so four intervals pass (2 seconds at 0.5) before Event
    // fires.
    if (c != 0) {
      me->UpdateText(c - 1);
      return;
    }
    if (me->text) me->text->SetText("");
    me->Event.Invoke();
    // The list may have destroyed us.
    if (ReadyCountDown* still = self.Get()) still->gameObject().SetActive(false);
  });
  // Either sound may be unset; its word then appears silently.
  AudioSource* se = c != 0 ? countDownSE.Get() : goSE.Get();
  if (se != nullptr) se->Play();
}

void ReadyCountDown::Describe(TypeBuilder<ReadyCountDown>& t) {
  using Self = ReadyCountDown;
  t.Field("playOnAwake", &Self::playOnAwake)
      .Field("count", &Self::count)
      .Field("interval", &Self::interval)
      .Field("appealTextSize", &Self::appealTextSize)
      .Field("zeroText", &Self::zeroText)
      .Field("text", &Self::text)
      .Field("countDownSE", &Self::countDownSE)
      .Field("goSE", &Self::goSE)
      .Field("Event", &Self::Event)
      .Op("Play", static_cast<void (Self::*)()>(&Self::Play))
      .Op("Play", static_cast<void (Self::*)(int32_t)>(&Self::Play));
}

}  // namespace swell
