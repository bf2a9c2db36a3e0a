/*
 * Runs the configured money change and the optional commit when a component reaches a lifecycle
 * point, leaving the change itself to the subclass's Fluct.
 */
#include "economy/money/lifecycle_flucter.h"

#include "economy/money/money_manager.h"
#include "platform/core/registration.h"

namespace swell {

void LifecycleFlucter::At(Mode point) {
  // The change precedes the commit, so an amount applied immediately is part of it.
  if (mode == point) Fluct(value);
  if (save) MoneyManager::ApplyAndSave();
}

void LifecycleFlucter::Describe(TypeBuilder<LifecycleFlucter>& t) {
  t.Field("save", &LifecycleFlucter::save)
      .Field("mode", &LifecycleFlucter::mode)
      .Field("value", &LifecycleFlucter::value)
      .Op("Fluct", static_cast<void (LifecycleFlucter::*)()>(&LifecycleFlucter::Fluct))
      .Op("Fluct", static_cast<void (LifecycleFlucter::*)(int32_t)>(&LifecycleFlucter::Fluct));
}

void RegisterLifecycleFlucter() {
  auto& r = TypeRegistry::Get();
  r.Add<LifecycleFlucter, Behaviour>("LifecycleFlucter");
  // These names and numbers mirror LifecycleMode, so a new point must be added in both places.
  r.AddEnum<LifecycleMode>(
      {{"None", 0}, {"OnAwake", 1}, {"OnEnable", 2}, {"OnDisable", 3}, {"OnDestroy", 4}});
}

}  // namespace swell
