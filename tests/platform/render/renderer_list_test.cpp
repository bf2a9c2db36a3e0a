// Taking objects and renderers out of the middle of their lists (which close
// their gaps lazily) keeps everyone else in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/scene_components.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class RemovalOrder : public testing::EngineTest {
 protected:
  Scene& MakeScene(int count) {
    Scene& scene = LoadScene(R"({"objects": []})");
    for (int i = 0; i < count; ++i) {
      GameObject& go = scene.CreateObject("o" + std::to_string(i));
      go.AddComponent<MeshRenderer>();
      // Every third object carries a child, which goes with its parent.
      if (i % 3 == 0) scene.CreateObject("c" + std::to_string(i), &go.transform());
    }
    return scene;
  }
  static std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& o : scene.objects()) names.push_back(o->name());
    return names;
  }
  static std::vector<std::string> RendererNames() {
    std::vector<std::string> names;
    for (MeshRenderer* r : MeshRenderer::All()) names.push_back(r->gameObject().name());
    return names;
  }
};

TEST_F(RemovalOrder, DestroyedAndDisabledLeaveTheRestInOrder) {
  Scene& scene = MakeScene(6);
  // A destroyed object takes its children along; a disabled renderer leaves the list.
  engine().Destroy(Find(scene, "o1"));
  engine().Destroy(Find(scene, "o3"));  // with its child c3
  Find(scene, "o4")->SetActive(false);
  GameObject* last = Find(scene, "o5");
  engine().Frame();
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"o0", "c0", "o2", "o4", "o5"}));
  EXPECT_EQ(scene.ObjectCount(), 5);
  EXPECT_EQ(RendererNames(), (std::vector<std::string>{"o0", "o2", "o5"}));

  engine().Destroy(Find(scene, "o0"));
  Find(scene, "o4")->SetActive(true);  // back at the end of the renderers
  scene.CreateObject("late").AddComponent<MeshRenderer>();
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"o2", "o4", "o5", "late"}));
  EXPECT_EQ(RendererNames(), (std::vector<std::string>{"o2", "o5", "o4", "late"}));
  EXPECT_EQ(FindObjectsOfType<MeshRenderer>().size(), 4u);

  engine().Destroy(last);
  engine().Destroy(Find(scene, "late"));
  EXPECT_EQ(Names(scene), (std::vector<std::string>{"o2", "o4"}));
  EXPECT_EQ(RendererNames(), (std::vector<std::string>{"o2", "o4"}));
}

}  // namespace
}  // namespace swell
