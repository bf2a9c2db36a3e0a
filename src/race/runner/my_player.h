#pragma once
// The runner the player steers: a sideways drag moves it (absolute, from
// where the touch began), it runs 1 % faster than a computer runner with the
// same feet, wears the fixed skin "FancyBoy" (or, when `skinSelectionID`
// names a key, the skin stored under it, and a new one as soon as the shop
// stores it, in the same frame), and turns its own result into the level's
// end and result phases.
#include <string>

#include "foundation/save/save_id.h"
#include "race/runner/player.h"

namespace swell {

class MyPlayer : public Player {
 public:
  // The store key of the shop's selection to wear; None wears "FancyBoy".
  // A selection that is absent or names no skin of the catalogue wears "FancyBoy" too.
  SaveID skinSelectionID = SaveID::None;

  void Start() override;
  void Update() override;
  void Goal(bool lose) override;
  void Submerge() override;

  // The skin the selection names ("FancyBoy" without one).
  const Skin* ChosenSkin() const;

  static void Describe(TypeBuilder<MyPlayer>& t);

 protected:
  void InstantiateSkin() override;
  void Win() override;
  void Lose() override;

 private:
  // Re-dresses when the stored selection changed; rivals in the new skin change theirs.
  void FollowSelection();

  static constexpr const char* DEFAULT_SKIN_NAME = "FancyBoy";
  static constexpr float PLAYER_SPEED_BUFF = 1.01f;
  static constexpr float SWIPE_RATE = 0.01f;

  Vec2 touchPos{0, 0};
  Vec2 startTouchPos{0, 0};
  float startPosX = 0;
  std::string selectionKey_;  // the store key of skinSelectionID
  int32_t selectionSeen_ = 0;
};

}  // namespace swell
