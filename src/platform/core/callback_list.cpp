/*
 * Runs the configured calls in list order, each with its fixed argument unless it is marked
 * dynamic and the invoker passed a value.
 */
#include "platform/core/callback_list.h"

namespace swell {

void CallbackListBase::InvokePersistent(const Argument* dynamic) const {
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    const PersistentCall& call = calls_[i];
    Object* target = call.target.GetObject();
    if (target == nullptr || call.op == nullptr) continue;  // target destroyed: nothing to call
    call.op->call(*target, call.dynamicArgument && dynamic != nullptr ? *dynamic : call.argument);
  }
}

}  // namespace swell
