#pragma once
// The runtime player of an animator controller for one skin body.
//
// It plays one state at a time and cross-fades to another over a fixed
// duration. A cross-fade starts from the pose currently shown: from a steady
// state the old state keeps playing under the fade; when a fade is already
// running, the blended pose of that moment is frozen and faded out instead, so
// the bones never jump. Cross-fading to the state that is already playing (or
// being faded to) changes nothing.
//
// All buffers are sized when the player is built; Advance and Evaluate do not
// allocate.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/bone_binding.h"
#include "platform/anim/pose.h"

namespace swell {

class AnimatorState {
 public:
  // `restPose` holds the local transform of each bone in `boneNames` as the skin
  // body was built; bones past its end rest at the identity transform.
  AnimatorState(std::shared_ptr<const AnimatorController> controller,
                std::span<const std::string> boneNames, std::span<const BoneTransform> restPose);

  // A pose buffer for this skin, with the channel mask filled in.
  Pose MakePose() const;

  // Jumps to the start of a state, cancelling any fade.
  void Play(std::string_view stateName);
  // Blends from the current pose to the start of a state over exactly `fixedDurationSeconds`.
  void CrossFade(std::string_view stateName, float fixedDurationSeconds);
  void Advance(float dt);
  // Writes the local transform of every animated bone (see Pose::channels).
  void Evaluate(Pose& pose);

  // The state playing, or being faded to.
  std::string_view CurrentStateName() const;
  // Time in the current state in clip lengths: 1.5 is half-way through a loop's second cycle.
  float NormalizedTime() const;
  // Weight of the current state: rises linearly from 0 to 1 over a fade, 1 otherwise.
  float BlendWeight() const;
  bool IsInTransition() const { return source_ != FadeSource::None; }

  const AnimatorController& Controller() const { return *controller_; }
  const BoneBinding& Binding() const { return binding_; }

 private:
  enum class FadeSource { None, LiveState, FrozenPose };

  struct Playhead {
    int state = 0;
    float time = 0;  // seconds into the clip, wrapped for looping clips
    int loops = 0;   // completed cycles of a looping clip
  };

  int ResolveState(std::string_view stateName) const;
  void AdvancePlayhead(Playhead& playhead, float dt) const;
  void Sample(const Playhead& playhead, std::vector<BoneTransform>& out) const;
  void BlendCurrent(std::vector<BoneTransform>& out);

  std::shared_ptr<const AnimatorController> controller_;
  BoneBinding binding_;
  std::vector<BoneTransform> rest_;
  std::vector<int> animatedBones_;

  Playhead current_;
  Playhead sourcePlayhead_;
  FadeSource source_ = FadeSource::None;
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;

  // Per state, per curve of its clip: where the curve's last key search ended.
  mutable std::vector<std::vector<KeyCursor>> keyCursors_;
  std::vector<BoneTransform> currentBuffer_;
  std::vector<BoneTransform> sourceBuffer_;
  std::vector<BoneTransform> frozenPose_;
};

}  // namespace swell
