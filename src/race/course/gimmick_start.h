#pragma once
// When a moving gimmick starts: at once (ignoreCycle) or when the race
// starts. A gimmick whose cycle has no length never starts: it would have to
// repeat without end within one frame; `validate` reports it.
#include <functional>

#include "platform/core/component.h"

namespace swell {

void StartGimmick(Behaviour& gimmick, bool ignoreCycle, float duration,
                  std::function<void()> start);

// The authoring problem of a gimmick's cycle length, or empty when it has none.
const char* GimmickDurationProblem(float duration);

}  // namespace swell
