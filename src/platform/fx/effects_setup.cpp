/*
 * Registers the effect components and the emit shape names with the type registry, then makes sure
 * the engine has an EffectsSystem to update them. Installing again repeats the registration but
 * adds no second system, so effects are not simulated twice a frame.
 */
#include "platform/fx/effects_setup.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/registration.h"
#include "platform/fx/effects_system.h"
#include "platform/fx/foam_ring.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"

namespace swell {

void RegisterEffectsTypes() {
  auto& r = TypeRegistry::Get();
  r.AddEnum<EmitShape>({{"Sphere", static_cast<int64_t>(EmitShape::Sphere)},
                        {"Cone", static_cast<int64_t>(EmitShape::Cone)}});
  r.Add<ParticleSystem, Behaviour>("ParticleSystem");
  r.Add<TrailRenderer, Behaviour>("TrailRenderer");
  r.Add<FoamRing, Behaviour>("FoamRing");
}

void InstallEffects(Engine& engine) {
  RegisterEffectsTypes();
  if (engine.System<EffectsSystem>() == nullptr) {
    engine.AddSystem(std::make_unique<EffectsSystem>());
  }
}

}  // namespace swell
