/*
 * Decides when the hooks of a behaviour run, from Awake to OnDestroy. Tree calls gather behaviours
 * into weak handles first and then visit them one by one, since a hook may destroy or disable
 * those still to come. Enabling a behaviour queues it for Start and, if its type has the hooks,
 * enters it in the per-frame lists, whose passes skip it until RunStarts has marked it started.
 * Disabling clears a flag and marks the lists dirty, and the next sort takes the entry out. The
 * lists hold raw pointers, so ForgetAll has to run before a behaviour's memory is released.
 */
#include "platform/core/lifecycle.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {
// Leaves behaviours of equal order tied, so callers sort stably to keep the order in which they
// were collected or queued.
bool ByExecutionOrder(const Behaviour* a, const Behaviour* b) {
  return a->Type().executionOrder < b->Type().executionOrder;
}
}  // namespace

void LifecycleDispatcher::CollectBehaviours(GameObject& root, bool liveOnly,
                                            std::vector<Behaviour*>& out) {
  // Returning here also cuts off the branch below, because the recursion is never reached.
  if (liveOnly && !root.IsLive()) return;
  for (const auto& c : root.components()) {
    if (auto* b = ComponentAs<Behaviour>(c.get())) out.push_back(b);
  }
  for (Transform* child : root.transform().children()) {
    CollectBehaviours(child->gameObject(), liveOnly, out);
  }
}

// Picks the pair for the current nesting level. With treeDepth_ 1 and one pair stored, 1 < 1 fails
// and a second pair is appended; later walks at that level reuse it. The initialiser reads the
// parameter d because scratch is declared before d_ and is initialised first.
LifecycleDispatcher::ScratchLease::ScratchLease(LifecycleDispatcher& d)
    : scratch(d.treeDepth_ < d.treeScratch_.size() ? d.treeScratch_[d.treeDepth_]
                                                   : d.treeScratch_.emplace_back()),
      d_(d) {
  ++d_.treeDepth_;
  scratch.list.clear();
  scratch.refs.clear();
}

void LifecycleDispatcher::CollectRefs(std::span<GameObject* const> roots, bool liveOnly,
                                      bool sorted, TreeScratch& s) {
  for (GameObject* root : roots) CollectBehaviours(*root, liveOnly, s.list);
  // Most trees are in order already (one execution order); sorting would
  // only ask for a temporary buffer.
  if (sorted && !std::is_sorted(s.list.begin(), s.list.end(), ByExecutionOrder)) {
    std::stable_sort(s.list.begin(), s.list.end(), ByExecutionOrder);
  }
  // Handles are taken before any hook runs, so a behaviour destroyed during the walk reads as null
  // instead of leaving a dangling pointer.
  s.refs.assign(s.list.begin(), s.list.end());
}

void LifecycleDispatcher::ActivateTree(GameObject& root) {
  GameObject* const roots[] = {&root};
  ActivateTrees(roots);
}

void LifecycleDispatcher::ActivateTrees(std::span<GameObject* const> roots) {
  DepthGuard guard(depth_);
  ScratchLease lease(*this);
  CollectRefs(roots, /*liveOnly=*/true, /*sorted=*/true, lease.scratch);
  for (auto& ref : lease.scratch.refs) {
    // Earlier calls may have destroyed, disabled or deactivated this one.
    if (Behaviour* b = ref.Get()) ActivateBehaviour(*b);
  }
}

void LifecycleDispatcher::ActivateBehaviour(Behaviour& b) {
  DepthGuard guard(depth_);
  if (b.destroyed_ || !b.gameObject().IsLive()) return;
  // Awake does not depend on enabled_: a disabled behaviour on a live object still awakens, and
  // gets OnEnable when it is activated after being enabled.
  if (!b.awoken_) {
    // Set before the call, so an activation nested inside Awake cannot run Awake again.
    b.awoken_ = true;
    b.Awake();
    // Awake may have deactivated or destroyed its own object, so the entry conditions are tested
    // again.
    if (!b.gameObject().IsLive() || b.destroyed_) return;
  }
  if (b.enabled_ && !b.enabledCalled_) {
    b.enabledCalled_ = true;
    Enlist(b);
    b.OnEnable();
  }
}

void LifecycleDispatcher::Enlist(Behaviour& b) {
  // Zero means never enlisted. The number is kept for good, so a behaviour enabled again returns
  // to its old place among those of equal execution order.
  if (b.dispatchSeq_ == 0) b.dispatchSeq_ = nextSeq_++;
  const uint8_t hooks = b.Type().hooks;
  if (!b.started_ && !b.inStartQueue_) {
    b.inStartQueue_ = true;
    starts_.push_back(&b);
  }
  if ((hooks & kHookUpdate) != 0 && !b.inUpdateList_) {
    b.inUpdateList_ = true;
    // The position lets ForgetAll reach the entry without a search; SortAndCompact rewrites it
    // whenever entries move.
    b.updateIndex_ = static_cast<uint32_t>(updates_.size());
    updates_.push_back(&b);
    updatesDirty_ = true;
  }
  if ((hooks & kHookLateUpdate) != 0 && !b.inLateList_) {
    b.inLateList_ = true;
    b.lateIndex_ = static_cast<uint32_t>(lates_.size());
    lates_.push_back(&b);
    latesDirty_ = true;
  }
}

void LifecycleDispatcher::DeactivateTree(GameObject& root, bool killWaits) {
  DepthGuard guard(depth_);
  ScratchLease lease(*this);
  GameObject* const roots[] = {&root};
  CollectRefs(roots, /*liveOnly=*/false, /*sorted=*/false, lease.scratch);
  for (auto& ref : lease.scratch.refs) {
    Behaviour* b = ref.Get();
    if (b == nullptr) continue;
    // Done here because DeactivateBehaviour returns early for a behaviour that was not enabled,
    // and its epoch must rise too.
    if (killWaits) ++b->routineEpoch_;
    DeactivateBehaviour(*b);
  }
}

void LifecycleDispatcher::DeactivateBehaviour(Behaviour& b) {
  DepthGuard guard(depth_);
  if (!b.enabledCalled_) return;
  // Cleared before the hook, so a nested deactivation from OnDisable stops at the test above and
  // each OnEnable is paired with one OnDisable.
  b.enabledCalled_ = false;
  updatesDirty_ = updatesDirty_ || b.inUpdateList_;
  latesDirty_ = latesDirty_ || b.inLateList_;
  b.OnDisable();
}

void LifecycleDispatcher::DestroyTree(GameObject& root) {
  DepthGuard guard(depth_);
  ScratchLease lease(*this);
  GameObject* const roots[] = {&root};
  CollectRefs(roots, /*liveOnly=*/false, /*sorted=*/false, lease.scratch);
  for (auto& ref : lease.scratch.refs) {
    if (Behaviour* b = ref.Get()) DestroyBehaviour(*b);
  }
}

void LifecycleDispatcher::DestroyBehaviour(Behaviour& b) {
  DepthGuard guard(depth_);
  if (b.destroyed_) return;
  // Set before OnDestroy, so destroying the behaviour again from its own hook does nothing.
  // OnDisable is not called from here; a caller that wants it must deactivate first.
  b.destroyed_ = true;
  ++b.routineEpoch_;
  if (b.awoken_) b.OnDestroy();
}

void LifecycleDispatcher::ForgetAll(const std::vector<Behaviour*>& dying) {
  if (dying.empty()) return;
  // The per-frame lists know each behaviour's position: clearing is O(1) each,
  // and the next sort drops the holes.
  for (Behaviour* b : dying) {
    b->dying_ = true;
    if (b->inUpdateList_ && b->updateIndex_ < updates_.size() && updates_[b->updateIndex_] == b) {
      // Leaves a hole instead of erasing: a running pass walks by index, and erasing entry 2 would
      // move entry 3 down while its stored index still said 3.
      updates_[b->updateIndex_] = nullptr;
      updatesDirty_ = true;
    }
    if (b->inLateList_ && b->lateIndex_ < lates_.size() && lates_[b->lateIndex_] == b) {
      lates_[b->lateIndex_] = nullptr;
      latesDirty_ = true;
    }
  }
  // The start queues are short (behaviours enabled since the last frame).
  auto scrub = [&](std::vector<Behaviour*>& list) {
    for (auto& b : list) {
      if (b != nullptr && b->dying_) b = nullptr;
    }
    if (!iterating_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  };
  scrub(starts_);
  scrub(startsRunning_);
}

void LifecycleDispatcher::SortAndCompact(std::vector<Behaviour*>& list, bool& dirty, bool late) {
  if (!dirty) return;
  dirty = false;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [late](Behaviour* b) {
                              if (b == nullptr) return true;
                              // An entry disabled and enabled again before this sort simply stays.
                              // For one that is dropped, clearing the list flag lets Enlist add it
                              // again later.
                              if (b->enabledCalled_) return false;
                              (late ? b->inLateList_ : b->inUpdateList_) = false;
                              return true;
                            }),
             list.end());
  // Sequence numbers are unique, so no two entries tie and an unstable sort gives a repeatable
  // order. As (order, sequence), (0,5), (0,2), (-10,9) becomes (-10,9), (0,2), (0,5).
  std::sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
    const int oa = a->Type().executionOrder, ob = b->Type().executionOrder;
    return oa != ob ? oa < ob : a->dispatchSeq_ < b->dispatchSeq_;
  });
  for (size_t i = 0; i < list.size(); ++i) {
    (late ? list[i]->lateIndex_ : list[i]->updateIndex_) = static_cast<uint32_t>(i);
  }
}

void LifecycleDispatcher::RunStarts() {
  DepthGuard guard(depth_);
  if (starts_.empty()) return;
  // After the swap, behaviours enabled by a Start hook go into starts_ and wait for the next call,
  // leaving the list being walked unchanged in length.
  startsRunning_.swap(starts_);
  // stable_sort takes a buffer from the heap: the few starts of a steady frame
  // (a pooled icon waking) are nearly always in order already.
  if (!std::is_sorted(startsRunning_.begin(), startsRunning_.end(), ByExecutionOrder)) {
    std::stable_sort(startsRunning_.begin(), startsRunning_.end(), ByExecutionOrder);
  }
  iterating_ = true;
  for (size_t i = 0; i < startsRunning_.size(); ++i) {
    Behaviour* b = startsRunning_[i];
    if (b == nullptr) continue;
    // Cleared even when the entry is skipped below; otherwise Enlist would never queue the
    // behaviour again.
    b->inStartQueue_ = false;
    if (b->started_ || !b->enabledCalled_) continue;  // re-queued when enabled again
    // Marked even for a type without a Start hook, because the update passes wait for this flag.
    b->started_ = true;
    if ((b->Type().hooks & kHookStart) != 0) b->Start();
  }
  iterating_ = false;
  startsRunning_.clear();
}

void LifecycleDispatcher::RunUpdates() {
  DepthGuard guard(depth_);
  SortAndCompact(updates_, updatesDirty_, false);
  iterating_ = true;
  // The count is fixed up front, so behaviours enlisted by an Update wait for the next pass.
  // Indexing is needed because such an append may reallocate the vector.
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updates_[i];
    if (b != nullptr && b->enabledCalled_ && b->started_) b->Update();
  }
  iterating_ = false;
  if (updates_.size() != n) updatesDirty_ = true;
}

void LifecycleDispatcher::RunLateUpdates() {
  DepthGuard guard(depth_);
  // Works like the update pass; the last argument selects the late index and list flag.
  SortAndCompact(lates_, latesDirty_, true);
  iterating_ = true;
  const size_t n = lates_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = lates_[i];
    if (b != nullptr && b->enabledCalled_ && b->started_) b->LateUpdate();
  }
  iterating_ = false;
  if (lates_.size() != n) latesDirty_ = true;
}

}  // namespace swell
