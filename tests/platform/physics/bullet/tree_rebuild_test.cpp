// The broadphase tree rebuild against Bullet's own top-down optimisation: the
// same leaves in the same places, so pairs and queries keep their order.
#include "platform/physics/bullet/tree_rebuild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/physics_test_util.h"

namespace swell {
namespace {

struct Layout {
  const char* name;
  int count;
  // Boxes on a grid repeat sizes (ties in the bottom-up merge); random ones do not.
  bool grid;
  // Every box in one place, so no axis splits them.
  bool stacked;
};

std::vector<btDbvtVolume> Boxes(const Layout& layout) {
  std::vector<btDbvtVolume> boxes;
  uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < layout.count; ++i) {
    btVector3 lo;
    btVector3 size;
    if (layout.stacked) {
      lo = btVector3(1, 0, 2);
      size = btVector3(1, 1, 1);
    } else if (layout.grid) {
      lo = btVector3(static_cast<float>(i % 3) * 8.0f, 0, static_cast<float>(i / 3) * 2.0f);
      size = btVector3(4, 1, 2);
    } else {
      lo = btVector3(next() * 20 - 10, next() * 4, next() * 250);
      size = btVector3(0.2f + next() * 3, 0.2f + next() * 2, 0.2f + next() * 6);
    }
    boxes.push_back(btDbvtVolume::FromMM(lo, lo + size));
  }
  return boxes;
}

// Structure, volumes (bit for bit) and leaf data of two trees, as one text.
void Describe(const btDbvtNode* node, std::string& out) {
  char volume[sizeof(btDbvtVolume) * 2 + 1];
  const auto* bytes = reinterpret_cast<const unsigned char*>(&node->volume);
  for (size_t i = 0; i < sizeof(btDbvtVolume); ++i) {
    std::snprintf(volume + 2 * i, 3, "%02x", bytes[i]);
  }
  out += volume;
  if (node->isleaf()) {
    out += " leaf " + std::to_string(reinterpret_cast<uintptr_t>(node->data)) + "\n";
    return;
  }
  out += " (\n";
  EXPECT_EQ(node->childs[0]->parent, node);
  EXPECT_EQ(node->childs[1]->parent, node);
  Describe(node->childs[0], out);
  Describe(node->childs[1], out);
  out += ")\n";
}

TEST(TreeRebuildTest, GivesBulletsTopDownTree) {
  const Layout layouts[] = {
      {"one", 1, false, false},
      {"two", 2, false, false},
      {"small random", 50, false, false},
      {"threshold", 128, false, false},
      {"past threshold", 129, false, false},
      {"course", 1500, false, false},
      {"grid ties", 600, true, false},
      {"stacked", 300, false, true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::vector<btDbvtVolume> boxes = Boxes(layout);
    btDbvt bullet;
    btDbvt ours;
    for (size_t i = 0; i < boxes.size(); ++i) {
      bullet.insert(boxes[i], reinterpret_cast<void*>(i + 1));
      ours.insert(boxes[i], reinterpret_cast<void*>(i + 1));
    }
    bullet.optimizeTopDown();
    physics_detail::RebuildTopDown(ours);
    std::string expected;
    std::string actual;
    Describe(bullet.m_root, expected);
    Describe(ours.m_root, actual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(ours.m_leaves, layout.count);
    EXPECT_EQ(ours.m_root->parent, nullptr);
  }
}

// Leaves under `node`, each checked for its parent link.
int CountLeaves(const btDbvtNode* node) {
  if (node->isleaf()) return 1;
  EXPECT_EQ(node->childs[0]->parent, node);
  EXPECT_EQ(node->childs[1]->parent, node);
  return CountLeaves(node->childs[0]) + CountLeaves(node->childs[1]);
}

// Volumes whose sizes or centres overflow a float (every merged size infinite,
// or NaN) still give a whole tree: each leaf once, nothing read out of place.
TEST(TreeRebuildTest, SurvivesVolumesTooLargeToMeasure) {
  const float huge = 3e38f;
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    btVector3 lo, hi;
  } cases[] = {
      {"sizes overflow", btVector3(-1e19f, -1e19f, -1e19f), btVector3(1e19f, 1e19f, 1e19f)},
      {"far goal", btVector3(-2, 0, 1e36f), btVector3(2, 4, 1.0001e36f)},
      {"centres overflow", btVector3(huge, huge, huge), btVector3(huge, huge, huge)},
      {"flat and endless", btVector3(-inf, 0, -inf), btVector3(inf, 0, inf)},
  };
  for (const auto& c : cases) {
    for (const int count : {2, 50, 300}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " leaves");
      btDbvt tree;
      for (int i = 0; i < count; ++i) {
        const btVector3 step(0, 0, static_cast<float>(i % 7));
        tree.insert(btDbvtVolume::FromMM(c.lo + step, c.hi + step),
                    reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
      }
      physics_detail::RebuildTopDown(tree);
      ASSERT_NE(tree.m_root, nullptr);
      EXPECT_EQ(tree.m_root->parent, nullptr);
      EXPECT_EQ(CountLeaves(tree.m_root), count);
    }
  }
}

TEST(TreeRebuildTest, EmptyTreeStaysEmpty) {
  btDbvt tree;
  physics_detail::RebuildTopDown(tree);
  EXPECT_EQ(tree.m_root, nullptr);
}

}  // namespace
}  // namespace swell

namespace swell {
namespace {

// A world built from the numbers of a hostile course (a goal at z = 1e36, a
// box of size 1e19, a ground scaled by 1e30), bypassing the loader that
// refuses them: its steps (the broadphase rebuild after a burst of colliders
// among them), casts and removals stay inside their memory.
TEST(TreeRebuildTest, AWorldOfHostileVolumesStepsCastsAndEmpties) {
  PhysicsWorld world;
  std::vector<ColliderId> colliders;
  for (int i = 0; i < 100; ++i) {
    const float z = static_cast<float>(i);
    switch (i % 4) {
      case 0:
        colliders.push_back(world.CreateCollider(testing::Box({0, 2, 1e36f}, {5, 4, 1})));
        break;
      case 1:
        colliders.push_back(world.CreateCollider(testing::Box({0, 0, z}, {5, 1e19f, 1})));
        break;
      case 2: {
        ColliderDesc ground = testing::Box({0, -0.5f, z}, {1, 1, 1}, 8);
        ground.scale = {4.6f, 1e30f, 140};
        colliders.push_back(world.CreateCollider(ground));
        break;
      }
      default:
        colliders.push_back(world.CreateCollider(testing::Box({0, 0.5f, z}, {1, 1, 1})));
        break;
    }
  }
  const testing::Runner runner = testing::MakeRunner(world, {0, 1, 0}, 1);
  for (int step = 0; step < 5; ++step) world.Step(1.0f / 60);
  world.Cast(testing::Ray({0, 10, 5}, {0, -1, 0}, 100));
  world.Cast(testing::Sweep({0, 10, 5}, 0.5f, {0, 0, 1}, 1e6f));
  for (const ColliderId id : colliders) world.RemoveCollider(id);
  world.RemoveBody(runner.body);
  world.Step(1.0f / 60);
  EXPECT_FALSE(world.IsValid(colliders.front()));
}

}  // namespace
}  // namespace swell
