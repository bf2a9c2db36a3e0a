/*
 * Gathers the type registrations of the platform, the foundation and the game's modules into one
 * call, so that a command which loads scenes or assets has a single thing to call before it
 * creates its engine.
 */
#include "app/game_types.h"

#include "economy/money/money_components.h"
#include "feedback/feedback_types.h"
#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "platform/physics/physics_system.h"
#include "platform/render/scene_components.h"
#include "platform/ui/ui_types.h"
#include "race/race_types.h"
#include "skins/skins_types.h"

namespace swell {

void RegisterGameTypes() {
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterFoundationTypes();
  RegisterFlowTypes();
  RegisterFeedbackTypes();
  RegisterSkinsTypes();
  RegisterMoneyTypes();
  RegisterRaceTypes();
}

}  // namespace swell
