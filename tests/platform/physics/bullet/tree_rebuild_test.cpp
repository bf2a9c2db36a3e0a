// The broadphase tree rebuild against Bullet's own top-down optimisation: the
// same leaves in the same places, so pairs and queries keep their order.
#include "platform/physics/bullet/tree_rebuild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

TEST(TreeRebuildTest, EmptyTreeStaysEmpty) {
  btDbvt tree;
  physics_detail::RebuildTopDown(tree);
  EXPECT_EQ(tree.m_root, nullptr);
}

}  // namespace
}  // namespace swell
