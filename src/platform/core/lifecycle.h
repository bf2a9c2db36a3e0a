#pragma once
// Drives the lifecycle calls of behaviours: Awake/OnEnable when they become
// live, the Start queue, the Update and LateUpdate lists (ordered by class
// execution order, then by first enabling), OnDisable/OnDestroy.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/core/object.h"

namespace swell {

class Behaviour;
class Component;
class GameObject;

class LifecycleDispatcher {
 public:
  // A subtree became live: Awake (first time) then OnEnable for each enabled
  // behaviour, ordered by execution order across the whole subtree.
  void ActivateTree(GameObject& root);
  void ActivateTrees(std::span<GameObject* const> roots);
  // A subtree stops being live: OnDisable for each behaviour that was enabled.
  void DeactivateTree(GameObject& root, bool killWaits);
  // A component was added to a live object, or enabled.
  void ActivateBehaviour(Behaviour& b);
  void DeactivateBehaviour(Behaviour& b);
  // OnDestroy for the behaviours of a subtree that had awoken.
  void DestroyTree(GameObject& root);
  void DestroyBehaviour(Behaviour& b);
  // Removes every trace of these behaviours from the lists before their memory goes.
  void ForgetAll(const std::vector<Behaviour*>& dying);

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();

  size_t UpdateListSize() const { return updates_.size(); }
  // True while some lifecycle call is running (destruction must then wait).
  bool Dispatching() const { return depth_ > 0; }

 private:
  static void CollectBehaviours(GameObject& root, bool liveOnly, std::vector<Behaviour*>& out);
  // The lists a tree walk works on. A lifecycle call inside a walk may walk
  // another tree, so there is one pair per nesting level; they keep their
  // capacity, so waking a pooled object again allocates nothing.
  struct TreeScratch {
    std::vector<Behaviour*> list;
    std::vector<Ref<Behaviour>> refs;
  };
  class ScratchLease {
   public:
    explicit ScratchLease(LifecycleDispatcher& d);
    ~ScratchLease() { --d_.treeDepth_; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    TreeScratch& scratch;

   private:
    LifecycleDispatcher& d_;
  };
  // The behaviours of the trees (live ones only when `liveOnly`), held weakly in `s.refs`.
  static void CollectRefs(std::span<GameObject* const> roots, bool liveOnly, bool sorted,
                          TreeScratch& s);
  void Enlist(Behaviour& b);
  static void SortAndCompact(std::vector<Behaviour*>& list, bool& dirty, bool late);

  std::vector<Behaviour*> starts_;
  std::vector<Behaviour*> startsRunning_;
  std::vector<Behaviour*> updates_;
  std::vector<Behaviour*> lates_;
  std::vector<Behaviour*> scratch_;
  std::deque<TreeScratch> treeScratch_;  // a deque: growing it moves no level in use
  size_t treeDepth_ = 0;
  bool updatesDirty_ = false;
  bool latesDirty_ = false;
  bool iterating_ = false;
  int depth_ = 0;
  struct DepthGuard {
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    int& depth;
  };
  uint64_t nextSeq_ = 1;
};

}  // namespace swell
