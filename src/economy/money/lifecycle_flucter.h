#pragma once
// The common part of the components that change money at a lifecycle point
// (MoneyFlucter, CashFlucter): at creation, enable, disable and destruction,
// in that order, (1) Fluct(value) when `mode` names the point, (2) a commit
// of the ledger when `save` is set, at all four points whatever `mode` is.
#include <cstdint>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

// The lifecycle points a component can act at.
enum class LifecycleMode { None = 0, OnAwake = 1, OnEnable = 2, OnDisable = 3, OnDestroy = 4 };

class LifecycleFlucter : public Behaviour {
 public:
  using Mode = LifecycleMode;

  bool save = false;
  Mode mode = Mode::None;
  int32_t value = 0;

  void Awake() override { At(Mode::OnAwake); }
  void OnEnable() override { At(Mode::OnEnable); }
  void OnDisable() override { At(Mode::OnDisable); }
  void OnDestroy() override { At(Mode::OnDestroy); }

  virtual void Fluct(int32_t amount) = 0;
  void Fluct() { Fluct(value); }

  static void Describe(TypeBuilder<LifecycleFlucter>& t);

 private:
  void At(Mode point);
};

// Registers LifecycleFlucter and the names of LifecycleMode.
void RegisterLifecycleFlucter();

}  // namespace swell
