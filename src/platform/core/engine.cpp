/*
 * Drives the game one frame at a time and owns the scenes, assets, systems and lifecycle
 * dispatcher that take part. Frame fixes the order: input, clock, scene operations, starts,
 * updates, tweens, waits, physics, animation, late updates, rendering, then queued destruction.
 * Destroy defers to that queue during a frame or a lifecycle dispatch and acts at once otherwise.
 * Both routes end in DestroyNow, which lets the dispatcher run its teardown and forget the
 * behaviours before their memory is freed.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/asset_database.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registration.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace swell {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  assert(current_ == nullptr && "only one engine at a time");
  current_ = this;
  RegisterCoreTypes();
  Time::Reset();
  Random::InitState(config_.seed);
  lifecycle_ = std::make_unique<LifecycleDispatcher>();
  assets_ = std::make_unique<AssetDatabase>(config_.assetsDir);
  scenes_ = std::make_unique<SceneManager>(*this);
  // Destroying swaps the queue with a batch list and walks the dying tree in
  // scratch lists: all start with room for a busy frame, so a mid-race destroy
  // (a coin taken) allocates nothing.
  destroyQueue_.reserve(kReservedDestroys);
  destroyBatches_.Warm(2, kReservedDestroys);
  dyingObjects_.Warm(2, kReservedDestroys);
  dyingBehaviours_.Warm(2, kReservedDestroys);
}

Engine::~Engine() {
  // Scenes unload while systems, assets and the dispatcher still exist, because teardown handlers
  // may use them. The flush then takes whatever those handlers queued.
  scenes_->UnloadAllNow();
  FlushDestroyQueue();
  // Systems may own engine objects (cameras, pools): drop them before the assets.
  while (!systems_.empty()) {
    const size_t slot = systemSlots_.back();
    // The slot may already point to another system, so it is cleared only when it still names this
    // one, and before the system is freed.
    if (bySlot_[slot] == systems_.back().get()) bySlot_[slot] = nullptr;
    systems_.pop_back();
    systemSlots_.pop_back();
  }
  scenes_.reset();
  assets_.reset();
  lifecycle_.reset();
  current_ = nullptr;
}

size_t detail::NextSystemSlot() {
  // The counter is shared by the whole process and outlives any engine, so a slot number is not
  // handed out twice.
  static std::atomic<size_t> next{0};
  return next++;
}

void Engine::SetScreenSize(Vec2Int size) {
  if (size == screenSize_) return;
  screenSize_ = size;
  for (auto& s : systems_) s->OnScreenResized(size);
}

void Engine::RunSystems(FramePhase phase) {
  for (auto& s : systems_) s->OnPhase(phase);
}

void Engine::Frame(float unscaledDelta) {
  // While this is set, Destroy queues. Objects destroyed in the EndOfFrame phase miss the flush
  // above it and wait for a later one.
  inFrame_ = true;
  RunSystems(FramePhase::Input);
  Time::Advance(unscaledDelta);
  scenes_->ProcessOperations();
  lifecycle_->RunStarts();
  lifecycle_->RunUpdates();
  RunSystems(FramePhase::Tweens);
  RunWaits();
  RunSystems(FramePhase::Physics);
  RunSystems(FramePhase::Animation);
  lifecycle_->RunLateUpdates();
  RunSystems(FramePhase::Render);
  FlushDestroyQueue();
  RunSystems(FramePhase::EndOfFrame);
  inFrame_ = false;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunFor(double seconds) {
  // The small margin absorbs rounding in the summed clock: ten steps of 0.1 can add up to
  // 0.9999999999999999, which would otherwise cost an eleventh frame for a 1 second run.
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < end) Frame();
}

void Engine::AddWait(Behaviour& owner, float seconds, std::function<void()> then) {
  waits_.push_back(
      {Ref<Behaviour>(&owner), owner.routineEpoch_, Time::frameCount(), seconds, std::move(then)});
}

void Engine::RunWaits() {
  if (waits_.empty()) return;
  // Callbacks may start new waits: they go to waits_ and run from the next frame.
  waitsScratch_.clear();
  waitsScratch_.swap(waits_);
  const float dt = Time::deltaTime();
  const int64_t frame = Time::frameCount();
  for (size_t i = 0; i < waitsScratch_.size(); ++i) {
    Wait& w = waitsScratch_[i];
    Behaviour* owner = w.owner.Get();
    // The epoch was copied when the wait began. A deactivation bumps the owner's, so the wait is
    // dropped even if the object is active again by now.
    if (owner == nullptr || owner->routineEpoch_ != w.epoch) continue;
    // The starting frame does not count. With 0.05 s left and frames of 0.02 s, a wait begun in
    // frame 10 has 0.03 after frame 11, 0.01 after frame 12 and runs in frame 13. A wait of 0 s
    // runs in the next frame.
    if (w.startFrame != frame) w.remaining -= dt;
    if (w.startFrame == frame || w.remaining > 0) {
      waits_.push_back(std::move(w));
      continue;
    }
    auto then = std::move(w.then);
    then();
  }
  waitsScratch_.clear();
}

Scene* Engine::activeScene() const {
  return scenes_->GetActiveScene();
}

void Engine::Destroy(Object* object) {
  if (object == nullptr) return;
  if (!inFrame_ && !lifecycle_->Dispatching()) {
    DestroyNow(object);
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // A second request for the same object is ignored. Components have no such mark; the flush
    // skips references that no longer resolve.
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
  }
  RefBase ref;
  ref.SetObject(object);
  destroyQueue_.push_back(ref);
}

// Bypasses the queue even in the middle of a frame, so the caller must not use the pointer
// afterwards.
void Engine::DestroyImmediate(Object* object) {
  if (object != nullptr) DestroyNow(object);
}

void Engine::FlushDestroyQueueOutsideFrame() {
  if (!inFrame_ && !lifecycle_->Dispatching()) FlushDestroyQueue();
}

void Engine::FlushDestroyQueue() {
  // Destroying may queue more (OnDestroy handlers): loop until quiet.
  while (!destroyQueue_.empty()) {
    ScratchPool<RefBase>::Lease batch(destroyBatches_);
    // Handlers append to the emptied queue, not to the list being walked, which keeps the loop's
    // iterators valid.
    batch->swap(destroyQueue_);
    for (const RefBase& r : *batch) {
      // If a parent and its child are both queued and the parent goes first, the child's reference
      // is empty by the time it is reached.
      if (Object* o = r.GetObject()) DestroyNow(o);
    }
  }
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& objects,
                 std::vector<Behaviour*>& behaviours) {
  // Parents are listed before their children; DestroyGameObjectTree relies on this when it walks
  // the list backwards.
  objects.push_back(&root);
  for (const auto& c : root.components()) {
    if (auto* b = ComponentAs<Behaviour>(c.get())) behaviours.push_back(b);
  }
  for (Transform* child : root.transform().children()) {
    CollectTree(child->gameObject(), objects, behaviours);
  }
}
}  // namespace

void Engine::DestroyGameObjectTree(GameObject& root) {
  if (root.IsLive()) lifecycle_->DeactivateTree(root, true);
  lifecycle_->DestroyTree(root);
  ScratchPool<GameObject*>::Lease objects(dyingObjects_);
  ScratchPool<Behaviour*>::Lease behaviours(dyingBehaviours_);
  // Collected after the handlers have run, so children they added or removed are accounted for.
  CollectTree(root, *objects, *behaviours);
  lifecycle_->ForgetAll(*behaviours);
  if (Transform* parent = root.transform().parent()) {
    auto& siblings = parent->children_;
    // Requires the object to be in its parent's child list, since erasing the end iterator is
    // undefined.
    siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
    root.transform().parent_ = nullptr;
  }
  // Release children before parents so no destructor sees a freed relative.
  for (auto it = objects->rbegin(); it != objects->rend(); ++it) {
    GameObject* o = *it;
    // Objects always belong to a scene; one outside any scene is owned by its creator.
    if (o->scene() != nullptr) o->scene()->Release(*o).reset();
  }
}

void Engine::DestroySceneObjects(Scene& scene) {
  // OnDestroy handlers may create objects in this scene: repeat until it is empty.
  while (scene.ObjectCount() > 0) {
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    // Handlers run below may destroy other roots, so each one is looked up again through a
    // reference instead of a raw pointer. The first pass deactivates the roots before the second
    // starts destroying them.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs) {
      if (GameObject* root = r.Get(); root != nullptr && root->IsLive()) {
        lifecycle_->DeactivateTree(*root, true);
      }
    }
    for (auto& r : refs) {
      if (GameObject* root = r.Get()) lifecycle_->DestroyTree(*root);
    }
    std::vector<std::unique_ptr<GameObject>> doomed = scene.objects_.TakeAll();
    std::vector<Behaviour*> behaviours;
    for (const auto& o : doomed) {
      for (const auto& c : o->components()) {
        if (auto* b = ComponentAs<Behaviour>(c.get())) behaviours.push_back(b);
      }
    }
    // The dispatcher must drop its pointers while the behaviours are still alive.
    lifecycle_->ForgetAll(behaviours);
    // Children first, so no destructor sees a freed relative.
    while (!doomed.empty()) doomed.pop_back();
  }
}

void Engine::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectTree(*go);
    return;
  }
  auto* component = dynamic_cast<Component*>(object);
  if (component == nullptr) {
    Log::Error("Destroy: only scene objects and components can be destroyed.");
    return;
  }
  // The object's components keep a raw pointer to its Transform, which would dangle if it were
  // removed alone.
  if (dynamic_cast<Transform*>(component) != nullptr) {
    Log::Error("Destroy: a Transform cannot be removed from its object; destroy the object.");
    return;
  }
  GameObject& owner = component->gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    lifecycle_->DeactivateBehaviour(*b);
    lifecycle_->DestroyBehaviour(*b);
    lifecycle_->ForgetAll({b});
  }
  auto& list = owner.components_;
  // Searched after the handlers, because a component they added or removed could have invalidated
  // an earlier iterator. The erase frees the component.
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
}

void Destroy(Object* object) {
  Engine::Current().Destroy(object);
}
void DestroyImmediate(Object* object) {
  Engine::Current().DestroyImmediate(object);
}

}  // namespace swell
