/*
 * Checks how a change to a transform travels down a parent chain to a watcher, and that
 * SetRotation gives the exact bits of a plainly written formula. The watcher counts moves and
 * turns apart, while version() and position() show when a transform is marked dirty and when a
 * read brings it up to date. The rotation test needs no watcher: it recomputes the local rotation
 * with glm and compares the bytes.
 */
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"

namespace swell {
namespace {

class CountingWatcher : public TransformWatcher {
 public:
  int moves = 0;
  int turns = 0;
  void TransformChanged(bool turnedInPlace) override { ++(turnedInPlace ? turns : moves); }
};

// Root > Middle > Leaf, with a watcher on the leaf.
struct Chain {
  GameObject root{"Root"};
  GameObject middle{"Middle"};
  GameObject leaf{"Leaf"};
  CountingWatcher watcher;
  // The watcher is added last, so the SetParent calls that build the chain are not counted and
  // each case starts from zero.
  Chain() {
    middle.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&middle.transform());
    leaf.transform().AddWatcher(watcher);
  }
  // The body runs before the members are destroyed, so leaf and watcher both still exist when the
  // link between them is cut.
  ~Chain() { leaf.transform().RemoveWatcher(watcher); }
};

TEST(TransformWatcher, HearsEveryChangeThatReachesTheWatchedTransform) {
  struct Case {
    const char* what;
    void (*change)(Chain&);
    int moves;
    int turns;
  };
  const Case cases[] = {
      {"own move",
       [](Chain& c) {
         c.leaf.transform().SetLocalPosition({1, 0, 0});
       },
       1, 0},
      {"own scale",
       [](Chain& c) {
         c.leaf.transform().SetLocalScale({2, 2, 2});
       },
       1, 0},
      {"own turn",
       [](Chain& c) {
         c.leaf.transform().SetLocalEulerAngles({0, 90, 0});
       },
       0, 1},
      {"parent turn",
       [](Chain& c) {
         // A turning parent can swing the leaf around it, so the leaf hears a move and not a turn
         // in place.
         c.middle.transform().SetLocalEulerAngles({0, 90, 0});
       },
       1, 0},
      {"grandparent move",
       [](Chain& c) {
         c.root.transform().SetPosition({0, 3, 0});
       },
       1, 0},
      {"unparented", [](Chain& c) { c.leaf.transform().SetParent(nullptr); }, 1, 0},
  };
  for (const Case& test : cases) {
    Chain chain;
    test.change(chain);
    EXPECT_EQ(chain.watcher.moves, test.moves) << test.what;
    EXPECT_EQ(chain.watcher.turns, test.turns) << test.what;
  }
}

TEST(TransformWatcher, AParentMovedAgainReachesAChildReadInBetween) {
  Chain chain;
  Transform& root = chain.root.transform();
  Transform& leaf = chain.leaf.transform();
  for (int i = 1; i <= 3; ++i) {
    const uint32_t before = leaf.version();
    root.SetPosition({0, 0, static_cast<float>(i)});
    // Moved twice without a read: one change, the leaf is dirty already.
    root.SetPosition({0, 0, static_cast<float>(i)});
    EXPECT_EQ(chain.watcher.moves, i);
    EXPECT_EQ(leaf.version(), before + 1);
    // This read brings the leaf up to date again. Without it the next round's SetPosition would
    // find the leaf still dirty and the watcher would hear nothing.
    EXPECT_FLOAT_EQ(leaf.position().z, static_cast<float>(i));
  }
  leaf.RemoveWatcher(chain.watcher);
  // The leaf still follows its root after the watcher is gone: the count stays at 3 while z
  // becomes 9.
  root.SetPosition({0, 0, 9});
  EXPECT_EQ(chain.watcher.moves, 3);
  EXPECT_FLOAT_EQ(leaf.position().z, 9);
}

TEST(Transform, SetRotationKeepsTheBitsOfTheGeneralFormUnderAnyParent) {
  // Unit parent rotations skip the division of the inverse, unit local ones
  // the second normalisation: neither may change a bit.
  struct Case {
    const char* parent;
    Quat rotation;
    Vec3 scale;
  };
  const Case parents[] = {
      {"unrotated", kQuatIdentity, {1, 1, 1}},
      {"turned", EulerToQuat({0, 30, 0}), {1, 1, 1}},
      {"tilted", EulerToQuat({12.5f, -71, 33}), {1, 1, 1}},
      {"scaled and tilted", EulerToQuat({-40, 100, 7}), {2, 1, 0.5f}},
  };
  // The last rotation is not of unit length (0.81 + 0.01 + 0.09 + 0.04 = 0.95), so it covers input
  // that really needs normalising.
  const Quat worlds[] = {kQuatIdentity, EulerToQuat({0, 137.25f, 0}), EulerToQuat({5, 359.9f, -3}),
                         Quat(0.9f, 0.1f, -0.3f, 0.2f)};
  for (const Case& c : parents) {
    GameObject parent{"Parent"};
    GameObject child{"Child"};
    parent.transform().SetLocalRotation(c.rotation);
    parent.transform().SetLocalScale(c.scale);
    child.transform().SetParent(&parent.transform());
    for (const Quat& world : worlds) {
      child.transform().SetRotation(world);
      const Quat parentWorld = parent.transform().rotation();
      const Quat general = glm::normalize(glm::normalize(glm::inverse(parentWorld) * world));
      const Quat local = child.transform().localRotation();
      // Bytes are compared because == would accept 0 and -0 as equal.
      EXPECT_EQ(std::memcmp(&local, &general, sizeof(Quat)), 0) << c.parent;
      const Quat turned = child.transform().rotation();
      // q and -q describe the same rotation, so the sign of the dot product is dropped.
      EXPECT_NEAR(std::abs(glm::dot(turned, glm::normalize(world))), 1.0f, 1e-6f) << c.parent;
    }
  }
}

}  // namespace
}  // namespace swell
