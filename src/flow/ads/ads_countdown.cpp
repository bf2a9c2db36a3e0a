/*
 * Measures unscaled time from Start and ends through Close, whether the time runs out in Update or
 * Close is called directly. The ended_ flag joins both routes, so the event fires once.
 */
#include "flow/ads/ads_countdown.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace swell {

void AdsCountdown::Start() {
  startedAt_ = Time::unscaledTime();
  ShowRemaining();
}

void AdsCountdown::Update() {
  if (ended_) return;
  if (Time::unscaledTime() - startedAt_ + 1e-9 >= seconds) {
    Close();
    return;
  }
  ShowRemaining();
}

void AdsCountdown::Close() {
  if (ended_) return;
  // Set before the event, so a listener that calls Close again returns at once.
  ended_ = true;
  if (RichText* text = label.Get()) text->SetText("0");
  EndEvent.Invoke();
}

void AdsCountdown::ShowRemaining() {
  const double left = seconds - (Time::unscaledTime() - startedAt_);
  // With 2 seconds, 0.5 elapsed leaves 1.5 and shows 2; at 1 elapsed the small margin keeps
  // rounding noise just above 1 from showing 2.
  const int whole = static_cast<int>(std::ceil(left - 1e-9));
  if (whole == shown_) return;
  shown_ = whole;
  if (RichText* text = label.Get()) text->SetText(std::to_string(whole));
}

void AdsCountdown::Describe(TypeBuilder<AdsCountdown>& t) {
  t.Field("seconds", &AdsCountdown::seconds)
      .Field("label", &AdsCountdown::label)
      .Field("EndEvent", &AdsCountdown::EndEvent)
      .Op("Close", &AdsCountdown::Close);
}

}  // namespace swell
