#pragma once
// The runner the player steers: a sideways drag moves it (absolute, from
// where the touch began), it runs 1 % faster than a computer runner with the
// same feet, wears the fixed skin "FancyBoy", and turns its own result into
// the level's end and result phases.
#include "race/runner/player.h"

namespace swell {

class MyPlayer : public Player {
 public:
  void Start() override;
  void Update() override;
  void Goal(bool lose) override;
  void Submerge() override;

 protected:
  void InstantiateSkin() override;
  void Win() override;
  void Lose() override;

 private:
  static constexpr const char* DEFAULT_SKIN_NAME = "FancyBoy";
  static constexpr float PLAYER_SPEED_BUFF = 1.01f;
  static constexpr float SWIPE_RATE = 0.01f;

  Vec2 touchPos{0, 0};
  Vec2 startTouchPos{0, 0};
  float startPosX = 0;
};

}  // namespace swell
