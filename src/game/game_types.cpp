/*
 * Fills the type registry by calling one registration function per module, platform modules first
 * and then the game's own.
 */
#include "game/game_types.h"

#include "economy/economy_types.h"
#include "feedback/feedback_types.h"
#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "platform/anim/animation_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/fx/effects_setup.h"
#include "platform/physics/physics_system.h"
#include "platform/render/scene_components.h"
#include "platform/ui/ui_types.h"
#include "race/race_types.h"
#include "skins/skins_types.h"

namespace swell {

void RegisterGameTypes() {
  RegisterPhysicsTypes();
  // InstallAnimation calls this as well, so a program that also installs the animation system adds
  // the same types to the registry more than once.
  RegisterAnimationTypes();
  RegisterEffectsTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterFoundationTypes();
  RegisterFlowTypes();
  RegisterFeedbackTypes();
  RegisterSkinsTypes();
  RegisterEconomyTypes();
  RegisterRaceTypes();
}

}  // namespace swell
