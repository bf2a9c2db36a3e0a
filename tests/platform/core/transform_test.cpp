#include "platform/core/transform.h"

#include <gtest/gtest.h>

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
  Chain() {
    middle.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&middle.transform());
    leaf.transform().AddWatcher(watcher);
  }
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
    EXPECT_FLOAT_EQ(leaf.position().z, static_cast<float>(i));
  }
  leaf.RemoveWatcher(chain.watcher);
  root.SetPosition({0, 0, 9});
  EXPECT_EQ(chain.watcher.moves, 3);
  EXPECT_FLOAT_EQ(leaf.position().z, 9);
}

}  // namespace
}  // namespace swell
