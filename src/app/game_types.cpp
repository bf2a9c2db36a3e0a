#include "app/game_types.h"

#include "feedback/feedback_types.h"
#include "flow/flow_types.h"
#include "foundation/foundation_types.h"
#include "skins/skins_types.h"

namespace swell {

void RegisterGameTypes() {
  RegisterFoundationTypes();
  RegisterFlowTypes();
  RegisterFeedbackTypes();
  RegisterSkinsTypes();
}

}  // namespace swell
