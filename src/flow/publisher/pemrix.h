#pragma once
// Placeholders for the publisher's advertising and mission services. Each
// carries the settings and callback lists a real integration would use, and
// every operation does nothing: no list is ever invoked by code. They mark
// where the services attach (set-up on the title, a banner and an
// interstitial on the advertisement card, a mission on the race).
#include <string>

#include "foundation/save/save_id.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/enum_table.h"

namespace swell {

template <class T>
class TypeBuilder;

class PemrixSetup : public Behaviour {
 public:
  static void Describe(TypeBuilder<PemrixSetup>& t);
};

class PemrixBannerAds : public Behaviour {
 public:
  bool setupOnAwake = false;
  bool showOnAwake = true;

  static void Describe(TypeBuilder<PemrixBannerAds>& t);
};

class PemrixInterstitialAds : public Behaviour {
 public:
  bool showOnAwake = true;
  CallbackList EndEvent;

  void Show() {}

  static void Describe(TypeBuilder<PemrixInterstitialAds>& t);
};

class PemrixRewardAds : public Behaviour {
 public:
  bool showOnAwake = true;
  std::string locationName = "analyticsLocation";
  CallbackList EndEvent;
  CallbackList RewardEvent;
  CallbackList FailedEvent;
  CallbackList NotLoadedEvent;

  void Show() {}

  static void Describe(TypeBuilder<PemrixRewardAds>& t);
};

class PemrixMission : public Behaviour {
 public:
#define SWELL_PEMRIX_MISSION_MODES(X) X(Started, 0) X(Failed, 1) X(Complete, 2) X(Abandoned, 3)
  SWELL_NESTED_ENUM(Mode, int32_t, SWELL_PEMRIX_MISSION_MODES)

  bool passOnAwake = true;
  Mode mode = Mode::Started;
  SaveID levelId = SaveID::Level;

  void Pass() {}

  static void Describe(TypeBuilder<PemrixMission>& t);
};

}  // namespace swell
