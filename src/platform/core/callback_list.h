#pragma once
// CallbackList: callbacks configured on a scene object in the editor
// (persistent calls: target, operation, optional argument) plus listeners
// added by code. Invoke calls the persistent calls, then the listeners, in
// order, synchronously. Listeners added during an invocation run from the next one.
//
// Event: a code-level list of callbacks, fired in registration order.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace swell {

struct PersistentCall {
  RefBase target;                // a GameObject or a component
  std::string operation;         // for messages and dumps
  Argument argument;             // fixed argument (kind None when the operation takes none)
  bool dynamicArgument = false;  // pass the invoked value instead of `argument`
  const OperationInfo* op = nullptr;
};

class CallbackListBase {
 public:
  std::vector<PersistentCall>& persistentCalls() { return calls_; }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }
  // The argument kind a dynamic call receives (None for argument-less lists).
  virtual ArgKind DynamicArgKind() const { return ArgKind::None; }
  virtual ~CallbackListBase() = default;

 protected:
  void InvokePersistent(const Argument* dynamic) const;
  std::vector<PersistentCall> calls_;
};

template <class... Args>
class CallbackListT : public CallbackListBase {
  static_assert(sizeof...(Args) <= 1, "editor callback lists carry at most one argument");

 public:
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 0) {
      InvokePersistent(nullptr);
    } else {
      Argument dynamic = MakeArgument(args...);
      InvokePersistent(&dynamic);
    }
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) listeners_[i](args...);
  }

  ArgKind DynamicArgKind() const override {
    if constexpr (sizeof...(Args) == 0) {
      return ArgKind::None;
    } else {
      return detail::ArgKindOf<CallbackListT, Args...>();
    }
  }

 private:
  template <class A>
  static Argument MakeArgument(A a) {
    Argument out;
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
      out.kind = ArgKind::Bool;
      out.b = a;
    } else if constexpr (std::is_same_v<D, int32_t>) {
      out.kind = ArgKind::Int;
      out.i = a;
    } else if constexpr (std::is_same_v<D, float>) {
      out.kind = ArgKind::Float;
      out.f = a;
    } else if constexpr (std::is_same_v<D, std::string>) {
      out.kind = ArgKind::String;
      out.s = a;
    } else if constexpr (std::is_same_v<D, Vec2>) {
      out.kind = ArgKind::Vector2;
      out.v2 = a;
    } else {
      out.kind = ArgKind::Object;
      out.object.SetObject(a);
    }
    return out;
  }

  std::vector<std::function<void(Args...)>> listeners_;
};

using CallbackList = CallbackListT<>;

template <class... Args>
class Event {
 public:
  void Add(std::function<void(Args...)> callback) { callbacks_.push_back(std::move(callback)); }
  void operator+=(std::function<void(Args...)> callback) { Add(std::move(callback)); }
  void Invoke(Args... args) const {
    const size_t n = callbacks_.size();
    for (size_t i = 0; i < n; ++i) callbacks_[i](args...);
  }
  size_t size() const { return callbacks_.size(); }
  bool empty() const { return callbacks_.empty(); }

 private:
  std::vector<std::function<void(Args...)>> callbacks_;
};

}  // namespace swell
