#include "race/race_types.h"

#include "platform/core/registration.h"
#include "race/camera/camera_mover.h"
#include "race/goal/game_manager.h"
#include "race/goal/goal.h"
#include "race/progress/progress_manager.h"
#include "race/runner/cpu_player.h"
#include "race/runner/my_player.h"
#include "race/runner/player_body_parts.h"

namespace swell {

void RegisterRaceTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Player, Behaviour>("Player");
  r.Add<MyPlayer, Player>("MyPlayer");
  r.Add<CPUPlayer, Player>("CPUPlayer");
  r.Add<PlayerBodyParts, Behaviour>("PlayerBodyParts");
  r.AddEnum<PlayerBodyParts::PartsType>();
  r.Add<GameManager, Behaviour>("GameManager");
  r.Add<Goal, Behaviour>("Goal");
  r.Add<CameraMover, Behaviour>("CameraMover");
  r.Add<ProgressManager, Behaviour>("ProgressManager");
}

}  // namespace swell
