#include "platform/physics/bullet/tree_rebuild.h"

#include <new>
#include <vector>

namespace swell::physics_detail {

namespace {

// Below this many leaves a subtree is merged bottom-up (Bullet's default).
constexpr int kBottomUpThreshold = 128;

// Bullet's measure of a volume: its box's volume plus its edge lengths.
btScalar Size(const btDbvtVolume& v) {
  const btVector3 edges = v.Lengths();
  return edges.x() * edges.y() * edges.z() + edges.x() + edges.y() + edges.z();
}

btScalar MergedSize(const btDbvtNode* a, const btDbvtNode* b) {
  btDbvtVolume merged;
  Merge(a->volume, b->volume, merged);
  return Size(merged);
}

class Rebuild {
 public:
  explicit Rebuild(btDbvt& tree) : tree_(tree) {}

  void Run() {
    if (tree_.m_root == nullptr) return;
    leaves_.reserve(tree_.m_leaves);
    Fetch(tree_.m_root);
    btDbvtNode* root = TopDown(leaves_.data(), static_cast<int>(leaves_.size()));
    root->parent = nullptr;
    tree_.m_root = root;
  }

 private:
  // Leaves in depth-first order, children 0 before 1. Inner nodes are freed
  // and made anew as Bullet does (one kept spare), so the new tree lies in
  // memory in the order it is built, as Bullet's would.
  void Fetch(btDbvtNode* node) {
    if (node->isinternal()) {
      Fetch(node->childs[0]);
      Fetch(node->childs[1]);
      btAlignedFree(tree_.m_free);
      tree_.m_free = node;
    } else {
      leaves_.push_back(node);
    }
  }

  btDbvtNode* NewNode() {
    btDbvtNode* node = tree_.m_free;
    if (node != nullptr) {
      tree_.m_free = nullptr;
    } else {
      node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    }
    node->parent = nullptr;
    node->data = nullptr;
    node->childs[1] = nullptr;
    return node;
  }

  btDbvtNode* Join(btDbvtNode* a, btDbvtNode* b) {
    btDbvtNode* node = NewNode();
    Merge(a->volume, b->volume, node->volume);
    node->childs[0] = a;
    node->childs[1] = b;
    a->parent = node;
    b->parent = node;
    return node;
  }

  static bool LeftOf(const btDbvtNode* node, const btVector3& org, const btVector3& axis) {
    return btDot(axis, node->volume.Center() - org) <= 0;
  }

  // In-place partition: leaves left of the plane first.
  static int Split(btDbvtNode** leaves, int count, const btVector3& org, const btVector3& axis) {
    int begin = 0;
    int end = count;
    for (;;) {
      while (begin != end && LeftOf(leaves[begin], org, axis)) ++begin;
      if (begin == end) break;
      while (begin != end && !LeftOf(leaves[end - 1], org, axis)) --end;
      if (begin == end) break;
      --end;
      std::swap(leaves[begin], leaves[end]);
      ++begin;
    }
    return begin;
  }

  btDbvtNode* TopDown(btDbvtNode** leaves, int count) {
    if (count <= 1) return leaves[0];
    if (count <= kBottomUpThreshold) return BottomUp(leaves, count);
    static const btVector3 kAxes[] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    btDbvtVolume bounds = leaves[0]->volume;
    for (int i = 1; i < count; ++i) Merge(bounds, leaves[i]->volume, bounds);
    const btVector3 org = bounds.Center();
    int splitCount[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < count; ++i) {
      const btVector3 x = leaves[i]->volume.Center() - org;
      for (int j = 0; j < 3; ++j) ++splitCount[j][btDot(x, kAxes[j]) > 0 ? 1 : 0];
    }
    int bestAxis = -1;
    int bestMid = count;
    for (int i = 0; i < 3; ++i) {
      if (splitCount[i][0] > 0 && splitCount[i][1] > 0) {
        const int mid = static_cast<int>(btFabs(btScalar(splitCount[i][0] - splitCount[i][1])));
        if (mid < bestMid) {
          bestAxis = i;
          bestMid = mid;
        }
      }
    }
    int partition = bestAxis >= 0 ? Split(leaves, count, org, kAxes[bestAxis]) : count / 2 + 1;
    // Centres too far out to subtract (a NaN) can fall on neither side: halve instead.
    if (partition <= 0 || partition >= count) partition = count / 2 + 1;
    btDbvtNode* node = NewNode();
    node->volume = bounds;
    node->childs[0] = TopDown(leaves, partition);
    node->childs[1] = TopDown(leaves + partition, count - partition);
    node->childs[0]->parent = node;
    node->childs[1]->parent = node;
    return node;
  }

  // Repeatedly joins the first pair (in row, then column order) whose merged
  // volume is smallest; the joined node takes the first one's place and the
  // last node fills the second one's.
  btDbvtNode* BottomUp(btDbvtNode** leaves, int count) {
    const int n = count;
    cost_.resize(static_cast<size_t>(n) * n);
    best_.resize(n);
    bestAt_.resize(n);
    const auto at = [this, n](int i, int j) -> btScalar& { return cost_[i * n + j]; };
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) at(i, j) = at(j, i) = MergedSize(leaves[i], leaves[j]);
    }
    // A row's first pair stands in until a smaller one is found, so a row whose
    // merged sizes all overflow (infinite or NaN) still names a pair to join.
    const auto scanRow = [&](int i) {
      best_[i] = SIMD_INFINITY;
      bestAt_[i] = i + 1 < count ? i + 1 : -1;
      for (int j = i + 1; j < count; ++j) {
        if (at(i, j) < best_[i]) {
          best_[i] = at(i, j);
          bestAt_[i] = j;
        }
      }
    };
    // A changed entry (i, j), j > i: take it if it beats the row's best or
    // equals it at an earlier column.
    const auto offer = [&](int i, int j) {
      const btScalar value = at(i, j);
      if (value < best_[i] || (value == best_[i] && j < bestAt_[i])) {
        best_[i] = value;
        bestAt_[i] = j;
      }
    };
    for (int i = 0; i < n; ++i) scanRow(i);
    while (count > 1) {
      int a = 0;
      btScalar smallest = SIMD_INFINITY;
      for (int i = 0; i + 1 < count; ++i) {
        if (best_[i] < smallest) {
          smallest = best_[i];
          a = i;
        }
      }
      const int b = bestAt_[a];
      const int last = count - 1;
      leaves[a] = Join(leaves[a], leaves[b]);
      leaves[b] = leaves[last];
      --count;
      if (b != last) {
        for (int k = 0; k < count; ++k) at(b, k) = at(k, b) = at(last, k);
      }
      for (int k = 0; k < count; ++k) {
        if (k != a)
          at(a, k) = at(k, a) = MergedSize(leaves[std::min(a, k)], leaves[std::max(a, k)]);
      }
      for (int i = 0; i + 1 < count; ++i) {
        const int was = bestAt_[i];
        if (i == a || i == b || was == a || was == b || was == last) {
          scanRow(i);
          continue;
        }
        if (a > i) offer(i, a);
        if (b > i && b != last) offer(i, b);
      }
      if (count > 0) {
        best_[count - 1] = SIMD_INFINITY;
        bestAt_[count - 1] = -1;
      }
    }
    return leaves[0];
  }

  btDbvt& tree_;
  std::vector<btDbvtNode*> leaves_;
  std::vector<btScalar> cost_;
  std::vector<btScalar> best_;
  std::vector<int> bestAt_;
};

}  // namespace

void RebuildTopDown(btDbvt& tree) {
  Rebuild(tree).Run();
}

}  // namespace swell::physics_detail
