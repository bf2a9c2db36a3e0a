#pragma once
// The `pickup` trace event: which runner took what, and whether it is a
// computer runner.
#include <string_view>

#include "platform/core/trace.h"
#include "race/runner/player.h"

namespace swell {

inline void TracePickup(const Player& runner, bool mine, std::string_view kind) {
  TraceEvent("pickup")
      .Str("runner", runner.gameObject().name())
      .Bool("cpu", !mine)
      .Str("kind", kind);
}

}  // namespace swell
