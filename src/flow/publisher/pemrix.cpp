/*
 * Registers the fields and operations of the publisher placeholders so that scene data can set and
 * call them. The operations have empty bodies, so calling one has no effect and fires none of the
 * callback lists.
 */
#include "flow/publisher/pemrix.h"

#include "platform/core/type_registry.h"

namespace swell {

// Has no settings, so the builder parameter is left unnamed.
void PemrixSetup::Describe(TypeBuilder<PemrixSetup>&) {}

void PemrixBannerAds::Describe(TypeBuilder<PemrixBannerAds>& t) {
  t.Field("setupOnAwake", &PemrixBannerAds::setupOnAwake)
      .Field("showOnAwake", &PemrixBannerAds::showOnAwake);
}

void PemrixInterstitialAds::Describe(TypeBuilder<PemrixInterstitialAds>& t) {
  t.Field("showOnAwake", &PemrixInterstitialAds::showOnAwake)
      .Field("EndEvent", &PemrixInterstitialAds::EndEvent)
      .Op("Show", &PemrixInterstitialAds::Show);
}

// The four callback lists are registered as fields like the settings, but Show invokes none of
// them.
void PemrixRewardAds::Describe(TypeBuilder<PemrixRewardAds>& t) {
  using Self = PemrixRewardAds;
  t.Field("showOnAwake", &Self::showOnAwake)
      .Field("locationName", &Self::locationName)
      .Field("EndEvent", &Self::EndEvent)
      .Field("RewardEvent", &Self::RewardEvent)
      .Field("FailedEvent", &Self::FailedEvent)
      .Field("NotLoadedEvent", &Self::NotLoadedEvent)
      .Op("Show", &Self::Show);
}

// Setting passOnAwake does nothing by itself, since the class has no Awake or Start that reads it.
void PemrixMission::Describe(TypeBuilder<PemrixMission>& t) {
  t.Field("passOnAwake", &PemrixMission::passOnAwake)
      .Field("mode", &PemrixMission::mode)
      .Field("levelId", &PemrixMission::levelId)
      .Op("Pass", &PemrixMission::Pass);
}

}  // namespace swell
