#pragma once
// The way to the next level: straight to "Game", or, once the stored level
// has reached START_ADS_LEVEL (two levels won), through the advertisement
// scene "InterstitialAds" first. The load starts after `delay` seconds of
// unscaled time and replaces every loaded scene; it is not tied to this
// component, so it happens even when the component is gone by then.
#include <string_view>

#include "foundation/save/save_id.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class AdsSceneLoader : public Behaviour {
 public:
  static constexpr SaveID ID = SaveID::Level;
  static constexpr int32_t START_ADS_LEVEL = 2;
  static constexpr std::string_view GAME_SCENE_NAME = "Game";
  static constexpr std::string_view ADS_SCENE_NAME = "InterstitialAds";

  bool noAds = false;
  float delay = 0;

  void LoadScene();

  static void Describe(TypeBuilder<AdsSceneLoader>& t);
};

}  // namespace swell
