#pragma once
// Box queries over a broadphase tree (internal header).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

#include "platform/core/prefetch.h"

namespace swell::physics_detail {

// Calls `visit(leaf)` for every leaf of `tree` whose volume meets `bounds`, in
// the order btDbvt::collideTV() meets them (depth first, the second child
// first). Unlike it, it keeps its stack on the machine stack, calls no
// virtual function per leaf, and fetches each child's node while the sibling
// is searched: the trees of a race with many courses are larger than the caches.
// `kLocalDepth` nodes wait on the machine stack; a deeper search spills to the heap.
template <int kLocalDepth = 128, class Visit>
void ForEachLeafIn(const btDbvt& tree, const btDbvtVolume& bounds, Visit&& visit) {
  if (tree.m_root == nullptr) return;
  const btDbvtNode* local[kLocalDepth];
  std::vector<const btDbvtNode*> deep;  // only for a tree deeper than the local stack allows
  int size = 0;
  const auto push = [&](const btDbvtNode* node) {
    if (size < kLocalDepth) {
      local[size] = node;
    } else {
      deep.resize(static_cast<size_t>(size - kLocalDepth) + 1);
      deep[static_cast<size_t>(size - kLocalDepth)] = node;
    }
    ++size;
  };
  push(tree.m_root);
  while (size > 0) {
    --size;
    const btDbvtNode* node =
        size < kLocalDepth ? local[size] : deep[static_cast<size_t>(size - kLocalDepth)];
    if (!Intersect(node->volume, bounds)) continue;
    if (node->isinternal()) {
      PrefetchLines(node->childs[0]);
      PrefetchLines(node->childs[1]);
      push(node->childs[0]);
      push(node->childs[1]);
    } else {
      visit(node);
    }
  }
}

}  // namespace swell::physics_detail
