#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/prefetch.h"
#include "platform/core/same_bits.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {

// Bone names animated by any state, each once, in first-use order.
std::vector<std::string> AnimatedBoneNames(const AnimatorController& controller) {
  std::vector<std::string> names;
  for (const ControllerState& state : controller.states) {
    for (const BoneCurve& curve : state.clip.curves) {
      if (std::find(names.begin(), names.end(), curve.bone) == names.end()) {
        names.push_back(curve.bone);
      }
    }
  }
  return names;
}

// First descendant named `name`, depth first in child order; the root itself is not a bone.
Transform* FindDescendant(const Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("playOnStart", &Animator::playOnStart)
      .Op("Play", &Animator::Play)
      .Op("Rebind", &Animator::Rebind);
}

Animator::~Animator() {
  // The engine disables behaviours before destroying them; this only guards odd teardowns.
  if (registered_) OnDisable();
}

void Animator::Awake() {
  EnsureBound();
}

void Animator::OnEnable() {
  AnimationSystem* system = FindSystem<AnimationSystem>();
  if (system == nullptr) {
    Log::Warning("Animator on \"" + name() +
                 "\" will not animate: the animation system is not installed");
    return;
  }
  system->Add(*this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (AnimationSystem* system = FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::SetController(AnimatorControllerAsset* asset) {
  controller = asset;
  runtimeController_.reset();
  EnsureBound();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> runtimeController) {
  runtimeController_ = std::move(runtimeController);
  EnsureBound();
}

std::shared_ptr<const AnimatorController> Animator::EffectiveController() const {
  if (runtimeController_) return runtimeController_;
  if (const AnimatorControllerAsset* asset = controller.Get()) return asset->controller();
  return nullptr;
}

void Animator::Rebind() {
  RestoreRestPose();
  Bind(EffectiveController());
}

bool Animator::EnsureBound() {
  // Game code may assign the field directly: notice a changed controller on any
  // use. Compared in place: copying the pointer every frame costs two atomic
  // count changes.
  const AnimatorController* effective = runtimeController_.get();
  if (effective == nullptr) {
    if (const AnimatorControllerAsset* asset = controller.Get())
      effective = asset->controller().get();
  }
  if (effective != bound_.get()) {
    RestoreRestPose();
    Bind(EffectiveController());
  }
  return state_ != nullptr;
}

void Animator::Bind(std::shared_ptr<const AnimatorController> effective) {
  bound_ = std::move(effective);
  state_.reset();
  bones_.clear();
  rest_.clear();
  written_.clear();
  applyOrder_.clear();
  if (!bound_ || bound_->states.empty()) return;

  std::vector<std::string> names;
  for (std::string& bone : AnimatedBoneNames(*bound_)) {
    Transform* t = FindDescendant(transform(), bone);
    if (t == nullptr) continue;
    names.push_back(std::move(bone));
    bones_.emplace_back(t);
    rest_.push_back({t->localPosition(), t->localRotation(), t->localScale()});
  }
  state_ = std::make_unique<AnimatorState>(bound_, names, rest_);
  pose_ = state_->MakePose();
  written_.resize(bones_.size());
  std::vector<int> depths;
  for (size_t i = 0; i < bones_.size(); ++i) {
    applyOrder_.push_back(i);
    int depth = 0;
    for (const Transform* t = bones_[i].Get(); t != nullptr && t != &transform(); t = t->parent()) {
      ++depth;
    }
    depths.push_back(depth);
  }
  std::stable_sort(applyOrder_.begin(), applyOrder_.end(),
                   [&depths](size_t a, size_t b) { return depths[a] > depths[b]; });
  if (!state_->Binding().MissingBones().empty()) {
    Log::Warning("Animator on \"" + name() + "\" (controller \"" + bound_->name +
                 "\"): no bones named " + JoinNames(state_->Binding().MissingBones()) +
                 " below it; their curves are ignored");
  }
  if (!playOnStart.empty()) state_->Play(playOnStart);
}

void Animator::RestoreRestPose() {
  if (!state_) return;
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* bone = bones_[i].Get();
    if (bone == nullptr) continue;
    const uint8_t channels = pose_.channels[i];
    if (channels & kBoneChannelPosition) bone->SetLocalPosition(rest_[i].position);
    if (channels & kBoneChannelRotation) bone->SetLocalRotation(rest_[i].rotation);
    if (channels & kBoneChannelScale) bone->SetLocalScale(rest_[i].scale);
  }
}

void Animator::Play(const std::string& stateName) {
  if (!EnsureBound()) {
    Log::Warning("Animator on \"" + name() + "\" has no controller: cannot play \"" + stateName +
                 "\"");
    return;
  }
  state_->Play(stateName);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float fixedDurationSeconds) {
  if (!EnsureBound()) {
    Log::Warning("Animator on \"" + name() + "\" has no controller: cannot cross-fade to \"" +
                 stateName + "\"");
    return;
  }
  state_->CrossFade(stateName, fixedDurationSeconds);
}

std::string_view Animator::CurrentStateName() const {
  return state_ ? state_->CurrentStateName() : std::string_view{};
}

bool Animator::IsInTransition() const {
  return state_ && state_->IsInTransition();
}

float Animator::NormalizedTime() const {
  return state_ ? state_->NormalizedTime() : 0.0f;
}

void Animator::AdvanceAndApply(float dt) {
  if (!EnsureBound()) return;
  state_->Advance(dt);
  state_->Evaluate(pose_);
  ApplyPose();
}

void Animator::Advance(float dt) {
  if (!EnsureBound()) return;
  state_->Advance(dt);
}

void Animator::ApplyPose() {
  // A bone whose channel already holds the pose's value is not written: every
  // write marks the bone's whole subtree for recomputation, and most frames
  // leave the rest position of rotation-only bones (and some rotations) as
  // they were. Comparing with the bone's own value keeps whatever late-update
  // code moved last frame from surviving into this one. Deepest bones first,
  // so that marking a parent's subtree stops at its already marked children.
  const size_t count = applyOrder_.size();
  for (size_t k = 0; k < count; ++k) {
    // Bones are scattered objects: their handles, then the bones, a few ahead.
    if (k + 8 < count) PrefetchHandle(bones_[applyOrder_[k + 8]]);
    if (k + 4 < count) PrefetchTarget(bones_[applyOrder_[k + 4]], 2);
    const size_t i = applyOrder_[k];
    Transform* bone = bones_[i].Get();
    if (bone == nullptr) continue;
    const uint8_t channels = pose_.channels[i];
    const BoneTransform& local = pose_.bones[i];
    if ((channels & kBoneChannelPosition) && !SameBits(bone->localPosition(), local.position)) {
      bone->SetLocalPosition(local.position);
    }
    if (channels & kBoneChannelRotation) {
      WrittenRotation& w = written_[i];
      if (!w.valid || !SameBits(w.given, local.rotation) ||
          !SameBits(w.kept, bone->localRotation())) {
        bone->SetLocalRotation(local.rotation);
        w = {local.rotation, bone->localRotation(), true};
      }
    }
    if ((channels & kBoneChannelScale) && !SameBits(bone->localScale(), local.scale)) {
      bone->SetLocalScale(local.scale);
    }
  }
}

}  // namespace swell
