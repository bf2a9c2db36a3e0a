#pragma once
// Animator: plays an animator controller on the skin body below its object.
//
// The bones are the descendants whose object names match the bones the
// controller animates (first match, depth first in child order); their local
// transforms when the animator binds are the rest pose. Binding happens at
// Awake, or on first use, and again whenever the controller changes.
//
// The AnimationSystem advances every enabled animator by the scaled frame time
// and writes the pose before LateUpdate, so late-update code can adjust bones
// on top of the pose; the next frame poses them from the clip again. A run
// that draws nothing advances the states but writes no pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller_asset.h"
#include "platform/anim/animator_state.h"
#include "platform/anim/pose.h"
#include "platform/core/game_object.h"

namespace swell {

template <class T>
class TypeBuilder;

class Animator : public Behaviour {
 public:
  Ref<AnimatorControllerAsset> controller;
  // State to start in; empty means the controller's default state.
  std::string playOnStart;

  ~Animator() override;
  static void Describe(TypeBuilder<Animator>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Plays this asset's controller from now on (null: nothing plays).
  void SetController(AnimatorControllerAsset* asset);
  // Plays a controller held only by this animator (an edited copy, say).
  void SetController(std::shared_ptr<const AnimatorController> runtimeController);
  // The controller that plays: the run-time one if set, else the asset's.
  std::shared_ptr<const AnimatorController> EffectiveController() const;
  // Puts the bones back at rest and binds again (after the skin body below changed).
  void Rebind();

  void Play(const std::string& stateName);
  void CrossFadeInFixedTime(const std::string& stateName, float fixedDurationSeconds);
  // Empty while there is no controller.
  std::string_view CurrentStateName() const;
  bool IsInTransition() const;
  float NormalizedTime() const;

  // Bound bones, in the order the pose uses.
  const std::vector<Ref<Transform>>& Bones() const { return bones_; }
  // Null until bound to a controller.
  const AnimatorState* State() const { return state_.get(); }

  // Engine side (AnimationSystem): advance by `dt` and write the pose into the bones.
  void AdvanceAndApply(float dt);
  // Engine side, in a run that draws nothing: states, fades and their clocks
  // advance as they would, but no pose is sampled and the bones keep theirs.
  void Advance(float dt);

 private:
  bool EnsureBound();
  void Bind(std::shared_ptr<const AnimatorController> effective);
  void RestoreRestPose();
  void ApplyPose();

  // What the last pose wrote into a bone's rotation: the value handed over and
  // the normalised value the bone kept. Lets a frame skip a write that would
  // store the same bits again.
  struct WrittenRotation {
    Quat given{0, 0, 0, 0};
    Quat kept{0, 0, 0, 0};
    bool valid = false;
  };

  std::shared_ptr<const AnimatorController> runtimeController_;
  std::shared_ptr<const AnimatorController> bound_;
  std::unique_ptr<AnimatorState> state_;
  Pose pose_;
  std::vector<Ref<Transform>> bones_;
  std::vector<BoneTransform> rest_;
  std::vector<WrittenRotation> written_;
  // Bone indices, deepest first: a write marks the bone's subtree for
  // recomputation, and the walk stops at bones already marked.
  std::vector<size_t> applyOrder_;
  bool registered_ = false;
};

}  // namespace swell
