#include "flow/ads/ads_scene_loader.h"

#include <string>

#include "foundation/save/save_util.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"

namespace swell {

void AdsSceneLoader::LoadScene() {
  // With noAds the stored level is not read (so an absent key is not created either).
  bool ads = !noAds && SaveUtil::LoadInt(ID, 0) >= START_ADS_LEVEL;
  if (ads && !Engine::Current().scenes().IsInBuild(ADS_SCENE_NAME)) {
    // A build without the ad scene still goes on to the next race.
    Log::Error("AdsSceneLoader: the scene '" + std::string(ADS_SCENE_NAME) +
               "' is not in the build; going to '" + std::string(GAME_SCENE_NAME) + "'.");
    ads = false;
  }
  const std::string target(ads ? ADS_SCENE_NAME : GAME_SCENE_NAME);
  Tweens::DelayedCall(
      delay, [target] { Engine::Current().scenes().LoadSceneAsync(target, LoadSceneMode::Single); },
      /*unscaled=*/true);
}

void AdsSceneLoader::Describe(TypeBuilder<AdsSceneLoader>& t) {
  t.Field("noAds", &AdsSceneLoader::noAds)
      .Field("delay", &AdsSceneLoader::delay)
      .Op("LoadScene", &AdsSceneLoader::LoadScene);
}

}  // namespace swell
