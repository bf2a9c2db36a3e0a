/*
 * Enters the components of the game's flow in the shared type registry: game state, the start
 * countdown, levels, advertisements, publisher services and pause. Each is added with Behaviour as
 * its base under a string literal. A new flow component needs its header included above and its
 * own line in this function.
 */
#include "flow/flow_types.h"

#include "flow/ads/ads_countdown.h"
#include "flow/ads/ads_scene_loader.h"
#include "flow/countdown/ready_count_down.h"
#include "flow/level/completed_level_saver.h"
#include "flow/level/level_info.h"
#include "flow/level/level_loader.h"
#include "flow/level/level_scene_loader.h"
#include "flow/level/level_text_viewers.h"
#include "flow/pause/game_pause.h"
#include "flow/publisher/orvane_controller.h"
#include "flow/publisher/pemrix.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFlowTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<GameStateManager, Behaviour>("GameStateManager");
  r.Add<GameStateManagerController, Behaviour>("GameStateManagerController");
  r.Add<ReadyCountDown, Behaviour>("ReadyCountDown");
  r.Add<LevelInfo, Behaviour>("LevelInfo");
  // The string repeats the class's own spelling; changing it would change the name the type is
  // registered under, even with the class left alone.
  r.Add<LevelInfomation, Behaviour>("LevelInfomation");
  r.Add<LevelLoader, Behaviour>("LevelLoader");
  r.Add<CompletedLevelSaver, Behaviour>("CompletedLevelSaver");
  r.Add<LevelTextViewer, Behaviour>("LevelTextViewer");
  r.Add<RichLevelTextViewer, Behaviour>("RichLevelTextViewer");
  r.Add<LevelSceneLoader, Behaviour>("LevelSceneLoader");
  r.Add<AdsSceneLoader, Behaviour>("AdsSceneLoader");
  r.Add<AdsCountdown, Behaviour>("AdsCountdown");
  r.Add<OrvaneController, Behaviour>("OrvaneController");
  r.Add<PemrixSetup, Behaviour>("PemrixSetup");
  r.Add<PemrixBannerAds, Behaviour>("PemrixBannerAds");
  r.Add<PemrixInterstitialAds, Behaviour>("PemrixInterstitialAds");
  r.Add<PemrixRewardAds, Behaviour>("PemrixRewardAds");
  r.Add<PemrixMission, Behaviour>("PemrixMission");
  // An enum goes through AddEnum, which is given neither a base nor a name string, unlike the
  // components around it.
  r.AddEnum<PemrixMission::Mode>();
  r.Add<GamePause, Behaviour>("GamePause");
}

}  // namespace swell
