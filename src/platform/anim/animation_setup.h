#pragma once
// Hooks the animation library into an engine.
namespace swell {

class Engine;

// Registers Animator and AnimatorControllerAsset with the type registry.
void RegisterAnimationTypes();
// Registers the types, the "animations" asset loader and resource folder (so
// LoadResource("Animator Controller", TypeOf<AnimatorControllerAsset>()) works)
// and adds the AnimationSystem. Call once per engine.
void InstallAnimation(Engine& engine);

}  // namespace swell
