#pragma once
// Hooks the effects library into an engine.
namespace swell {

class Engine;

// Registers ParticleSystem, TrailRenderer, FoamRing and the EmitShape names.
void RegisterEffectsTypes();
// Registers the types and adds the EffectsSystem. Install after the animation
// system so effects on bones see this frame's pose.
void InstallEffects(Engine& engine);

}  // namespace swell
