#include "flow/flow_types.h"

#include "flow/state/game_state_manager.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFlowTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<GameStateManager, Behaviour>("GameStateManager");
  r.Add<GameStateManagerController, Behaviour>("GameStateManagerController");
}

}  // namespace swell
