// Box queries over a broadphase tree against Bullet's own collideTV: the same
// leaves in the same order, which decides ties between equally near hits.
#include "platform/physics/bullet/tree_query.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace swell {
namespace {

struct Collect : btDbvt::ICollide {
  std::vector<const void*> leaves;
  void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf->data); }
};

std::vector<const void*> Ours(const btDbvt& tree, const btDbvtVolume& bounds, bool shallowStack) {
  std::vector<const void*> leaves;
  const auto visit = [&](const btDbvtNode* leaf) { leaves.push_back(leaf->data); };
  if (shallowStack) {
    physics_detail::ForEachLeafIn<2>(tree, bounds, visit);
  } else {
    physics_detail::ForEachLeafIn(tree, bounds, visit);
  }
  return leaves;
}

TEST(TreeQueryTest, MeetsTheLeavesBulletsQueryMeetsInItsOrder) {
  uint32_t state = 777;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  btDbvt grown;      // built by insertion, as a level loads
  btDbvt optimised;  // rebuilt top-down afterwards
  for (int i = 0; i < 2000; ++i) {
    const btVector3 lo(next() * 800 - 400, next() * 4, next() * 250);
    const btVector3 size(0.2f + next() * 3, 0.2f + next() * 2, 0.2f + next() * 6);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, lo + size);
    grown.insert(box, reinterpret_cast<void*>(uintptr_t(i + 1)));
    optimised.insert(box, reinterpret_cast<void*>(uintptr_t(i + 1)));
  }
  optimised.optimizeTopDown();
  const struct {
    const char* name;
    btVector3 lo;
    btVector3 hi;
  } queries[] = {
      {"a runner's lanes", btVector3(-3, -1, 40), btVector3(3, 4, 60)},
      {"a thin ray's box", btVector3(10, -2, 100), btVector3(10, 3, 100)},
      {"everything", btVector3(-1000, -10, -10), btVector3(1000, 10, 300)},
      {"nothing", btVector3(0, 100, 0), btVector3(1, 101, 1)},
  };
  for (const btDbvt* tree : {&grown, &optimised}) {
    for (const auto& q : queries) {
      SCOPED_TRACE(q.name);
      const btDbvtVolume bounds = btDbvtVolume::FromMM(q.lo, q.hi);
      Collect bullet;
      tree->collideTV(tree->m_root, bounds, bullet);
      EXPECT_EQ(Ours(*tree, bounds, false), bullet.leaves);
      // A search deeper than the stack on hand goes on, the same, on the heap.
      EXPECT_EQ(Ours(*tree, bounds, true), bullet.leaves);
    }
  }
  EXPECT_TRUE(
      Ours(btDbvt(), btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(1, 1, 1)), false).empty());
}

}  // namespace
}  // namespace swell
