// A fall in the real "Game" scene reads until the fail panel is up: the
// player's runner steered off the course leaves foam on the sea, still at its
// full colour when the panel opens, and the view held on the fall shows all
// of it above the panel's card, at a phone's size, a tall phone's and a
// window's.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/fx/foam_ring.h"
#include "platform/render/scene_components.h"
#include "platform/ui/rect_transform.h"
#include "race/race_fixture.h"

namespace swell {
namespace {

class FallView : public testing::RaceTest {};

TEST_F(FallView, FoamShowsAboveTheFailCardWhenThePanelOpens) {
  const Vec2Int sizes[] = {{540, 960}, {1080, 2340}, {1280, 720}};
  for (const Vec2Int size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Restart();
    engine().SetScreenSize(size);
    Scene* scene = engine().scenes().LoadSceneNow("Game");
    ASSERT_NE(scene, nullptr);
    GameObject* failed = Find(*scene, "Failed");
    ASSERT_NE(failed, nullptr);
    engine().RunFor(0.5);
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    input().TouchDown(centre);
    engine().Frame();
    input().TouchUp(centre);
    engine().RunFor(2.5);
    // A long drag to the right takes the runner over the edge into the sea.
    const Vec2 from(Screen::width() * 0.5f, Screen::height() / 3.0f);
    input().TouchDown(from);
    engine().Frame();
    input().TouchMove(from + Vec2(260, 0));
    ASSERT_GT(RunUntil([&] { return failed->activeInHierarchy(); }, 10), 0)
        << "the fall fails the level";

    FoamRing* foam = nullptr;
    for (FoamRing* each : FindObjectsOfType<FoamRing>()) {
      if (each->isPlaying()) {
        EXPECT_EQ(foam, nullptr) << "only the player's fall foams";
        foam = each;
      }
    }
    ASSERT_NE(foam, nullptr);
    EXPECT_GT(foam->age(), 1.5f) << "the foam began at the splash, before the sink";
    ASSERT_FALSE(foam->Rings().empty());
    EXPECT_EQ(foam->Rings().front().colour, foam->startColour) << "not fading yet";

    const RectTransform* card = nullptr;
    for (Transform* child : failed->transform().children()) {
      if (child->gameObject().name() == "Card") {
        card = child->gameObject().GetComponent<RectTransform>();
      }
    }
    ASSERT_NE(card, nullptr);
    const Rect cardRect = card->worldRect();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const Vec3& point : foam->Outline()) {
      const Vec3 seen = camera->WorldToScreenPoint(point);
      ASSERT_GT(seen.z, 0);
      EXPECT_GT(seen.x, 0);
      EXPECT_LT(seen.x, static_cast<float>(size.x));
      EXPECT_GT(seen.y, cardRect.y + cardRect.height) << "above the card";
      EXPECT_LT(seen.y, static_cast<float>(size.y));
    }
  }
}

}  // namespace
}  // namespace swell
