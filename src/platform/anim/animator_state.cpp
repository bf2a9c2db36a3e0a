/*
 * Plays the states of one controller over one list of bones. The constructor binds curves to bone
 * indices and sizes the buffers that later calls reuse. Play and CrossFade set the playheads and
 * the fade, Advance moves their clocks, and Evaluate samples the clips and blends them into a
 * pose. BlendCurrent serves both Evaluate and a CrossFade that interrupts another, so the frozen
 * pose is computed the same way as the shown one.
 */
#include "platform/anim/animator_state.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace swell {

namespace {
std::shared_ptr<const AnimatorController> OrEmpty(std::shared_ptr<const AnimatorController> c) {
  // A null controller becomes one without states, so controller_ can be dereferenced everywhere
  // and the code needs only its checks for an empty state list.
  return c ? std::move(c) : std::make_shared<const AnimatorController>();
}
}  // namespace

// The initialisers rely on the declaration order: controller_ comes before binding_, which reads
// it.
AnimatorState::AnimatorState(std::shared_ptr<const AnimatorController> controller,
                             std::span<const std::string> boneNames,
                             std::span<const BoneTransform> restPose)
    : controller_(OrEmpty(std::move(controller))),
      binding_(*controller_, boneNames),
      rest_(boneNames.size()),
      currentBuffer_(boneNames.size()),
      sourceBuffer_(boneNames.size()),
      frozenPose_(boneNames.size()) {
  for (size_t i = 0; i < rest_.size() && i < restPose.size(); ++i) rest_[i] = restPose[i];
  for (size_t i = 0; i < binding_.BoneCount(); ++i) {
    if (binding_.Channels()[i] != kBoneChannelNone) animatedBones_.push_back(static_cast<int>(i));
  }
  keyCursors_.reserve(controller_->states.size());
  for (const ControllerState& state : controller_->states) {
    keyCursors_.emplace_back(state.clip.curves.size());
  }
  if (!controller_->states.empty()) current_.state = controller_->defaultState;
  for (const std::string& bone : binding_.MissingBones()) {
    Log::Warning("Animator \"" + controller_->name + "\": the skin has no bone \"" + bone +
                 "\"; its curves are skipped");
  }
}

Pose AnimatorState::MakePose() const {
  Pose pose;
  pose.bones = rest_;
  pose.channels = binding_.Channels();
  return pose;
}

int AnimatorState::ResolveState(std::string_view stateName) const {
  const int index = controller_->FindState(stateName);
  if (index < 0) {
    Log::Warning("Animator \"" + controller_->name + "\": no state \"" + std::string(stateName) +
                 "\"; keeps playing \"" + std::string(CurrentStateName()) + "\"");
  }
  return index;
}

void AnimatorState::Play(std::string_view stateName) {
  const int index = ResolveState(stateName);
  if (index < 0) return;
  // Restarts from time 0 even if this state is already playing, unlike CrossFade, which ignores
  // that request.
  current_ = Playhead{index, 0, 0};
  source_ = FadeSource::None;
}

void AnimatorState::CrossFade(std::string_view stateName, float fixedDurationSeconds) {
  const int index = ResolveState(stateName);
  // A live source thus always differs from the target state, so the two playheads do not share key
  // cursors, which are kept per state.
  if (index < 0 || index == current_.state) return;
  // Written as a negation so that NaN also lands here. It keeps fadeDuration_ above zero during a
  // fade, which the division in BlendWeight needs.
  if (!(fixedDurationSeconds > 0)) {
    Play(stateName);
    return;
  }
  if (source_ == FadeSource::None) {
    sourcePlayhead_ = current_;
    source_ = FadeSource::LiveState;
  } else {
    // Must run before current_ and the fade clock are reset, because it blends from them. If the
    // source is already the frozen pose, it is read and overwritten in place, one bone at a time.
    BlendCurrent(frozenPose_);
    source_ = FadeSource::FrozenPose;
  }
  current_ = Playhead{index, 0, 0};
  fadeDuration_ = fixedDurationSeconds;
  fadeElapsed_ = 0;
}

void AnimatorState::AdvancePlayhead(Playhead& playhead, float dt) const {
  if (controller_->states.empty()) return;
  const ControllerState& state = controller_->states[playhead.state];
  const AnimationClip& clip = state.clip;
  playhead.time += dt * state.speed;
  // Takes off whole cycles at once, so a long step is handled too: with a 2 s clip, time 5 gives 2
  // cycles, adds 2 to loops and leaves time at 1.
  if (clip.loop && clip.duration > 0 && playhead.time >= clip.duration) {
    const float cycles = std::floor(playhead.time / clip.duration);
    playhead.loops += static_cast<int>(cycles);
    playhead.time -= cycles * clip.duration;
  } else if (!clip.loop && playhead.time > clip.duration) {
    // Holding the time at the end keeps NormalizedTime at 1 for a finished clip.
    playhead.time = clip.duration;
    playhead.loops = 0;
  }
}

void AnimatorState::Advance(float dt) {
  if (!(dt > 0)) return;
  AdvancePlayhead(current_, dt);
  if (source_ == FadeSource::None) return;
  if (source_ == FadeSource::LiveState) AdvancePlayhead(sourcePlayhead_, dt);
  fadeElapsed_ += dt;
  // Reaching the full duration ends the fade within this step: with a 0.5 s fade and steps of 0.25
  // s, the weight is 0.5 after the first step, and after the second only the current state is
  // sampled.
  if (fadeElapsed_ >= fadeDuration_) source_ = FadeSource::None;
}

void AnimatorState::Sample(const Playhead& playhead, std::vector<BoneTransform>& out) const {
  // Starts from rest, so a bone that another state animates but this clip has no curve for returns
  // to rest instead of keeping its last value.
  for (int bone : animatedBones_) out[bone] = rest_[bone];
  if (controller_->states.empty()) return;
  const AnimationClip& clip = controller_->states[playhead.state].clip;
  const std::vector<int>& curveBones = binding_.CurveBones(playhead.state);
  const float time = clip.LocalTime(playhead.time);
  // Spans are used only if there is one for each curve; otherwise every curve gets the empty list.
  const bool prepared = clip.rotationSpans.size() == clip.curves.size();
  static const std::vector<RotationSpan> kNoSpans;
  std::vector<KeyCursor>& cursors = keyCursors_[playhead.state];
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const int bone = curveBones[i];
    if (bone < 0) continue;
    ApplyCurve(clip.curves[i], prepared ? clip.rotationSpans[i] : kNoSpans, time, rest_[bone],
               out[bone], cursors[i]);
  }
}

void AnimatorState::BlendCurrent(std::vector<BoneTransform>& out) {
  if (source_ == FadeSource::None) {
    // Sampling writes exactly the animated bones: straight into the pose.
    Sample(current_, out);
    return;
  }
  Sample(current_, currentBuffer_);
  const std::vector<BoneTransform>* from = &frozenPose_;
  if (source_ == FadeSource::LiveState) {
    Sample(sourcePlayhead_, sourceBuffer_);
    from = &sourceBuffer_;
  }
  const float weight = BlendWeight();
  for (int bone : animatedBones_) out[bone] = Blend((*from)[bone], currentBuffer_[bone], weight);
}

void AnimatorState::Evaluate(Pose& pose) {
  // A pose of the wrong size is rebuilt with rest values and channel mask, since blending writes
  // only the animated bones.
  if (pose.bones.size() != rest_.size()) pose = MakePose();
  BlendCurrent(pose.bones);
}

std::string_view AnimatorState::CurrentStateName() const {
  if (controller_->states.empty()) return {};
  return controller_->states[current_.state].name;
}

float AnimatorState::NormalizedTime() const {
  if (controller_->states.empty()) return 0;
  const float duration = controller_->states[current_.state].clip.duration;
  if (!(duration > 0)) return 0;
  return static_cast<float>(current_.loops) + current_.time / duration;
}

float AnimatorState::BlendWeight() const {
  if (source_ == FadeSource::None) return 1;
  return Clamp(fadeElapsed_ / fadeDuration_, 0, 1);
}

}  // namespace swell
