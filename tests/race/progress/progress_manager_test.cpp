// The progress bar: the player's progress on the slider and its own icon, an
// icon per computer runner in its skin, every icon held within the bar's ends,
// and the final value saved as the level's score.
#include "race/progress/progress_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/save/save_util.h"
#include "race/race_fixture.h"
#include "race/runner/my_player.h"

namespace swell {
namespace {

// Runners without a physics body stay where the test puts them. The player's
// runner starts at z 2 and the goal stands at z 102: a course of 100.
constexpr const char* kScene = R"({"objects": [
  {"name": "Managers", "components": [
    {"type": "GameStateManager"}, {"type": "GameManager"},
    {"type": "ProgressManager", "fields": {
      "slider": {"ref": "progress"}, "icon": {"ref": "icon"}, "myIcon": {"ref": "mine"},
      "myIconFace": {"ref": "mine"}, "scoreID": "Score"}}]},
  {"name": "Canvas", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
    {"type": "Canvas", "fields": {"referenceResolution": [540, 960]}}],
   "children": [
    {"name": "Progress", "id": "progress", "active": false, "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 24]}},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "interactable": false}}],
     "children": [
      {"name": "Icon", "id": "icon", "active": false, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [18, 18]}}, {"type": "Image"}]},
      {"name": "Mine", "id": "mine", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [30, 30]}}, {"type": "Image"}]}]}]},
  {"name": "Runner", "position": [0, 0, 2], "components": [
    {"type": "MyPlayer", "fields": {"skins": {"asset": "skins/Catalogue"}, "model": {"ref": "m0"}}}],
   "children": [{"name": "Model", "id": "m0"}]},
  {"name": "CPU1", "position": [-8, 0, 2], "components": [
    {"type": "Player", "fields": {"skins": {"asset": "skins/Catalogue"}, "model": {"ref": "m1"}}}],
   "children": [{"name": "Model", "id": "m1"}]},
  {"name": "CPU2", "position": [-16, 0, 2], "components": [
    {"type": "Player", "fields": {"skins": {"asset": "skins/Catalogue"}, "model": {"ref": "m2"}}}],
   "children": [{"name": "Model", "id": "m2"}]},
  {"name": "Goal", "id": "goal", "position": [0, 0.5, 102], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 4, 1]}},
    {"type": "Goal", "fields": {"collider": {"ref": "goal"}, "crapClip": {"asset": "sounds/clap"}}}]}
]})";

// Drives the progress bar of one inline scene by placing runners at chosen fractions of the course
// and reading back slider and icon positions. Load() has to come first, since it fills the
// pointers the other helpers use. Two numberings meet here: runners_ holds the player at 0 and the
// rivals at 1 and 2, while Icon() counts rivals alone, so Icon(0) belongs to runner 1.
class ProgressBar : public testing::RaceTest {
 protected:
  // The cached pointers lead into the current scene, so a test that calls Restart() has to call
  // Load() again. Clearing runners_ keeps indices 0 to 2 on the new scene's runners instead of
  // appending behind stale ones.
  void Load() {
    LoadRunner(kScene);
    runners_.clear();
    progress_ = ProgressManager::Instance();
    slider_ = Find(*scene_, "Progress")->GetComponent<Slider>();
    for (const char* name : {"Runner", "CPU1", "CPU2"})
      runners_.push_back(&Find(*scene_, name)->transform());
  }
  // Fraction 0 is the start at z 2 and 1 the goal at z 102. Nothing is clamped here: 1.25 gives z
  // 127 and -0.1 gives z -8, which is how the tests reach beyond both ends of the bar.
  void PutAt(int runner, float fraction) {
    Vec3 p = runners_[runner]->position();
    p.z = 2 + 100 * fraction;
    runners_[runner]->SetPosition(p);
  }
  Vec3 Icon(int i) const { return progress_->Icons()[i]->transform().localPosition(); }

  ProgressManager* progress_ = nullptr;
  Slider* slider_ = nullptr;
  std::vector<Transform*> runners_;
};

TEST_F(ProgressBar, IconsLineUpAtTheLeftEndAndSlideWithTheirRunners) {
  Load();
  ASSERT_NE(progress_, nullptr);
  EXPECT_FLOAT_EQ(progress_->StartZ(), 2);
  EXPECT_FLOAT_EQ(progress_->GoalZ(), 102);
  // The order of these calls decides the icon index, and with it the row: CPU1 becomes Icon(0),
  // CPU2 Icon(1).
  for (const char* name : {"CPU1", "CPU2"}) {
    const Player* rival = Find(*scene_, name)->GetComponent<Player>();
    progress_->AddPlayer(rival, rival->Worn()->Sprite());
  }
  ASSERT_EQ(progress_->Icons().size(), 2u);
  // Half an icon (9) in from the bar's left end.
  EXPECT_EQ(Icon(0), Vec3(-291, -25, 0));
  // Each further icon sits 25 lower, so index i has y -25 * (i + 1).
  EXPECT_EQ(Icon(1), Vec3(-291, -50, 0));
  // Dressed again, a rival's icon follows its new skin.
  Player* rival = Find(*scene_, "CPU2")->GetComponent<Player>();
  const Skin* other = rival->DrawRivalSkin();
  // A draw may return the skin already worn, which would make the sprite check below pass without
  // any change, so it draws again, up to 50 times.
  for (int tries = 0; other == rival->Worn() && tries < 50; ++tries) other = rival->DrawRivalSkin();
  ASSERT_NE(other, rival->Worn());
  rival->Dress(*other);
  EXPECT_EQ(progress_->Icons()[1]->sprite(), other->Sprite());
  // The scene's "Icon" object is inactive, yet the rival's icon must be active itself. Its parent,
  // the bar, is still hidden at this point, hence activeSelf.
  EXPECT_TRUE(progress_->Icons()[0]->gameObject().activeSelf());
  EXPECT_FALSE(slider_->gameObject().activeSelf()) << "hidden until the start";

  StartRace();
  EXPECT_TRUE(slider_->gameObject().activeSelf());
  // 102 - 2 = 100, so GoalZ() means a position before the start and a distance after it.
  EXPECT_FLOAT_EQ(progress_->GoalZ(), 100) << "the goal position becomes the course length";
  const MyPlayer* player = Find(*scene_, "Runner")->GetComponent<MyPlayer>();
  EXPECT_EQ(progress_->MyIcon()->sprite(), player->Worn()->Sprite()) << "the player's own skin";

  // The first line holds the fractions given to PutAt, the second the expected results. For a
  // player at 0.25, x is -285 + 570 * 0.25 = -142.5; a rival at 0.5 is at -291 + 582 * 0.5 = 0.
  struct Case {
    float player, cpu1, cpu2;
    float slider, icon1X, icon2X, myX;
  };
  // Rivals' icons travel -291..291, the player's (30 wide) -285..285.
  const Case cases[] = {
      {0.25f, 0.5f, 0.0f, 0.25f, 0, -291, -142.5f},
      {0.5f, 1.0f, 1.25f, 0.5f, 291, 291, 0},  // past the goal an icon stays at the end
      {1.2f, -0.1f, 0.5f, 1.0f, -291, 0, 285},
  };
  for (const Case& c : cases) {
    PutAt(0, c.player);
    PutAt(1, c.cpu1);
    PutAt(2, c.cpu2);
    // The bar picks up the new positions during a frame, so all three runners are placed before
    // it.
    engine().Frame();
    EXPECT_NEAR(slider_->value(), c.slider, 1e-5f);
    EXPECT_NEAR(Icon(0).x, c.icon1X, 1e-3f);
    EXPECT_NEAR(Icon(1).x, c.icon2X, 1e-3f);
    EXPECT_NEAR(progress_->MyIcon()->transform().localPosition().x, c.myX, 1e-3f);
    EXPECT_FLOAT_EQ(Icon(0).y, -25);
    EXPECT_FLOAT_EQ(Icon(1).y, -50);
  }

  state_->EndEvent.Invoke();
  EXPECT_FALSE(slider_->gameObject().activeSelf());
  // The last case left this icon at -291. Were it still updated, 0.9 would move it to -291 + 582 *
  // 0.9 = 232.8.
  PutAt(1, 0.9f);
  engine().Frame();
  EXPECT_NEAR(Icon(0).x, -291, 1e-3f) << "icons stay where they were at the end";
}

TEST_F(ProgressBar, TheEndSavesTheSlidersValueAsTheScore) {
  const struct {
    float fraction;
    float saved;
  } cases[] = {{0.5f, 0.5f}, {1.3f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    Restart();
    // Restart() does not recreate the fixture's store_, so the score is reset by hand. -1 lies
    // outside 0..1 and cannot pass for an expected result.
    SaveUtil::SaveFloat("Score", -1);
    Load();
    StartRace();
    PutAt(0, c.fraction);
    // The slider needs this frame to take the new position before the end event saves its value;
    // 1.3 is saved as 1.
    engine().Frame();
    state_->EndEvent.Invoke();
    EXPECT_NEAR(SaveUtil::LoadFloat("Score"), c.saved, 1e-5f);
    // 0.75 differs from every expected value, so a bar still following the runner would show.
    PutAt(0, 0.75f);
    engine().Frame();
    EXPECT_NEAR(slider_->value(), c.saved, 1e-5f) << "the bar stops with the run";
  }
}

}  // namespace
}  // namespace swell
