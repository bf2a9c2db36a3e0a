#include "platform/tween/tween_handle.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_system.h"

namespace swell {

namespace {
// The live record of `id` on a tween that plays on its own (steps of a sequence
// are driven by it and take no orders).
TweenHot* Own(TweenId id) {
  TweenSystem* system = FindSystem<TweenSystem>();
  if (system == nullptr) return nullptr;
  TweenHot* h = system->Find(id);
  return h != nullptr && !h->nested ? h : nullptr;
}
// Options may be set on a tween before it is appended to a sequence.
TweenHot* Any(TweenId id) {
  TweenSystem* system = FindSystem<TweenSystem>();
  return system != nullptr ? system->Find(id) : nullptr;
}
TweenCold* ColdOf(TweenId id) {
  if (Any(id) == nullptr) return nullptr;
  return &FindSystem<TweenSystem>()->ColdOf(id.slot);
}
}  // namespace

bool TweenRef::IsActive() const {
  return Any(id_) != nullptr;
}

bool TweenRef::IsPlaying() const {
  const TweenHot* h = Any(id_);
  return h != nullptr && !h->paused;
}

void TweenRef::Kill(bool complete) {
  if (Own(id_) == nullptr) return;
  if (complete) {
    FindSystem<TweenSystem>()->Complete(id_);
    // An endless tween cannot complete: Kill still ends it.
    if (Own(id_) != nullptr) FindSystem<TweenSystem>()->Kill(id_);
  } else {
    FindSystem<TweenSystem>()->Kill(id_);
  }
}

void TweenRef::Complete() {
  if (Own(id_) != nullptr) FindSystem<TweenSystem>()->Complete(id_);
}

void TweenRef::DoPause() {
  if (TweenHot* h = Own(id_)) h->paused = true;
}
void TweenRef::DoPlay() {
  if (TweenHot* h = Own(id_)) h->paused = false;
}
void TweenRef::DoSetEase(Ease ease) {
  if (TweenHot* h = Any(id_)) h->ease = ease;
}
void TweenRef::DoSetLoops(int loops, LoopType type) {
  if (TweenHot* h = Any(id_)) {
    h->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    h->loopType = type;
  }
}
void TweenRef::DoSetDelay(float seconds) {
  if (TweenHot* h = Any(id_)) h->delay = seconds > 0 ? seconds : 0;
}
void TweenRef::DoSetRelative(bool relative) {
  if (TweenHot* h = Any(id_)) h->relative = relative;
}
void TweenRef::DoSetUpdate(bool unscaled) {
  if (TweenHot* h = Any(id_)) h->unscaled = unscaled;
}
void TweenRef::DoSetLink(const GameObject* object) {
  if (TweenHot* h = Any(id_)) {
    // A tween of the object's own transform or component already ends with
    // the object: its target goes with it. Such a link is not checked every frame.
    const auto* target = dynamic_cast<const Component*>(h->target.GetObject());
    const bool ownObject = target != nullptr && &target->gameObject() == object;
    h->hasLink = object != nullptr && !ownObject;
    h->link.SetObject(h->hasLink ? object : nullptr);
  }
}
void TweenRef::DoSetRotateMode(RotateMode mode) {
  if (TweenHot* h = Any(id_)) h->rotateMode = mode;
}
void TweenRef::DoOnComplete(std::function<void()> fn) {
  if (TweenCold* c = ColdOf(id_)) c->onComplete = std::move(fn);
}
void TweenRef::DoOnUpdate(std::function<void()> fn) {
  if (TweenCold* c = ColdOf(id_)) {
    Any(id_)->hasOnUpdate = static_cast<bool>(fn);
    c->onUpdate = std::move(fn);
  }
}
void TweenRef::DoOnStepComplete(std::function<void()> fn) {
  if (TweenCold* c = ColdOf(id_)) {
    Any(id_)->hasOnStepComplete = static_cast<bool>(fn);
    c->onStepComplete = std::move(fn);
  }
}

SequenceHandle& SequenceHandle::Append(const TweenRef& tween) {
  if (TweenSystem* s = FindSystem<TweenSystem>()) s->Append(id_, tween.id());
  return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (TweenSystem* s = FindSystem<TweenSystem>()) s->AppendInterval(id_, seconds);
  return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  if (TweenSystem* s = FindSystem<TweenSystem>()) s->AppendCallback(id_, std::move(fn));
  return *this;
}

}  // namespace swell
