/*
 * Makes animator controllers loadable as assets and gives the engine the system that drives
 * animators.
 */
#include "platform/anim/animation_setup.h"

#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/registration.h"

namespace swell {

void RegisterAnimationTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<AnimatorControllerAsset, Asset>("AnimatorControllerAsset");
  r.Add<Animator, Behaviour>("Animator");
}

void InstallAnimation(Engine& engine) {
  RegisterAnimationTypes();
  const TypeInfo& type = TypeOf<AnimatorControllerAsset>();
  engine.assets().RegisterLoader(type, LoadAnimatorControllerAsset);
  engine.assets().RegisterResourceFolder(type, "animations");
  // InstallAssetLoaders and InstallSystems both come through here, so one engine may see two
  // calls. The check keeps the existing system, with its list of enabled animators, as the only
  // one.
  if (engine.System<AnimationSystem>() == nullptr) {
    engine.AddSystem(std::make_unique<AnimationSystem>());
  }
}

}  // namespace swell
