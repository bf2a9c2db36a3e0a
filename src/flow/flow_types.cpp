#include "flow/flow_types.h"

#include "flow/countdown/ready_count_down.h"
#include "flow/state/game_state_manager.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterFlowTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<GameStateManager, Behaviour>("GameStateManager");
  r.Add<GameStateManagerController, Behaviour>("GameStateManagerController");
  r.Add<ReadyCountDown, Behaviour>("ReadyCountDown");
}

}  // namespace swell
