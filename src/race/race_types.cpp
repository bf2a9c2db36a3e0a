/*
 * Enters the race's component classes and two enums in the type registry, in one call. Each class
 * is given with its base and a name string equal to its class name, while the enums are added by
 * type alone.
 */
#include "race/race_types.h"

#include "platform/core/registration.h"
#include "race/camera/camera_mover.h"
#include "race/course/coin.h"
#include "race/course/hurdle.h"
#include "race/course/obstacle.h"
#include "race/course/power_up_item.h"
#include "race/course/rotation_gimmick.h"
#include "race/course/shuffle_children_placementor.h"
#include "race/course/sine_move_gimmick.h"
#include "race/course/surface_splash.h"
#include "race/course/water.h"
#include "race/course/wind.h"
#include "race/goal/game_manager.h"
#include "race/goal/goal.h"
#include "race/goal/race_result_label.h"
#include "race/hint/steer_hint.h"
#include "race/progress/progress_manager.h"
#include "race/runner/cpu_player.h"
#include "race/runner/my_player.h"
#include "race/runner/player_body_parts.h"
#include "race/runner/runner_marker.h"

namespace swell {

void RegisterRaceTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Player, Behaviour>("Player");
  // The second type is the base as the registry sees it. Both runner kinds name Player rather than
  // Behaviour, and Player is entered before them; the moving gimmicks below follow the same order.
  r.Add<MyPlayer, Player>("MyPlayer");
  r.Add<CPUPlayer, Player>("CPUPlayer");
  r.Add<PlayerBodyParts, Behaviour>("PlayerBodyParts");
  r.Add<RunnerMarker, Behaviour>("RunnerMarker");
  r.AddEnum<PlayerBodyParts::PartsType>();
  // GameManager derives from Behaviour through the SingletonBehaviour template, but is registered
  // directly under Behaviour. ProgressManager is treated the same way.
  r.Add<GameManager, Behaviour>("GameManager");
  r.Add<Goal, Behaviour>("Goal");
  r.Add<RaceResultLabel, Behaviour>("RaceResultLabel");
  r.Add<CameraMover, Behaviour>("CameraMover");
  r.Add<ProgressManager, Behaviour>("ProgressManager");
  r.Add<SteerHint, Behaviour>("SteerHint");
  r.Add<PowerUpItem, Behaviour>("PowerUpItem");
  r.AddEnum<BodyPart>();
  r.Add<Coin, Behaviour>("Coin");
  r.Add<Obstacle, Behaviour>("Obstacle");
  r.Add<Hurdle, Behaviour>("Hurdle");
  r.Add<Water, Behaviour>("Water");
  r.Add<SurfaceSplash, Behaviour>("SurfaceSplash");
  r.Add<Wind, Behaviour>("Wind");
  r.Add<MovingGimmick, Behaviour>("MovingGimmick");
  r.Add<RotationGimmick, MovingGimmick>("RotationGimmick");
  r.Add<SineMoveGimmick, MovingGimmick>("SineMoveGimmick");
  r.Add<ShuffleChildrenPlacementor, Behaviour>("ShuffleChildrenPlacementor");
}

}  // namespace swell
