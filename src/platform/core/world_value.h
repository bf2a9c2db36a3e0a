#pragma once
// A value kept once per world (engine), reached through a static name. Game
// layers that need one value for a whole run (the money ledger, the goal's
// "someone has finished", the input source) hold it here instead of in a
// process-wide static, so two worlds in one process (tests, benchmarks, a bot
// farm running races back to back) never see each other's. Outside any world
// (a unit test of the ledger alone, a tool) there is one standalone value.
//
//   static constexpr WorldValue<struct GoalReached, bool> goaled{};
//   if (!goaled) goaled = true;
#include <type_traits>

#include "platform/core/engine.h"

namespace swell {

template <class Tag, class V>
class WorldValue {
 public:
  operator V() const { return Slot(); }
  // A pointer value reads through like the plain pointer it replaces.
  V operator->() const requires std::is_pointer_v<V> { return Slot(); }
  const WorldValue& operator=(V value) const {
    Slot() = value;
    return *this;
  }

  // The current world's value (value-initialised in a new world).
  static V& Slot() {
    if (Engine::Exists()) return Engine::Current().Service<Holder>().value;
    static Holder standalone;
    return standalone.value;
  }

 private:
  struct Holder {
    V value{};
  };
};

}  // namespace swell
