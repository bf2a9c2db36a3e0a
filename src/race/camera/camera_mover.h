#pragma once
// The race camera: the authored overview until ready, a swing into the chase
// view behind the player's runner on ready, following its z from the start,
// and a swing to a goal view framed by the runner's grown size at its goal.
// HoldOnPlayer (called from scene data when the runner splashes into water)
// stops the following and eases in to look at where the runner went down,
// and the view stays there (the race's end swings to no goal view after it).
#include "platform/core/component.h"
#include "platform/render/scene_components.h"
#include "race/runner/player.h"

namespace swell {

template <class T>
class TypeBuilder;

class CameraMover : public Behaviour {
 public:
  void Start() override;
  void LateUpdate() override;

  bool TrackingPlayer() const { return trackingPlayer; }
  void HoldOnPlayer();

  static void Describe(TypeBuilder<CameraMover>& t);

 private:
  void SwingToRun();
  void SwingToGoal();

  Ref<Camera> camera;
  Ref<Player> player;
  Ref<Light> light;
  Vec3 runOffset{0, 0, 0};
  Vec3 runOffsetRot{0, 0, 0};
  float runFieldOfView = 60;
  Vec3 goalOffset{0, 0, 0};
  Vec3 goalOffsetRot{0, 0, 0};
  float goalFieldOfView = 60;
  // How a tall screen frames the chase and goal views (the camera's
  // extraViewAbove, tweened with the swings; below 0: left as it is).
  float runExtraViewAbove = -1;
  float goalExtraViewAbove = -1;
  // Camera position from the runner while holding on it (x towards the side it went over).
  Vec3 holdOffset{0, 0, 0};
  // How long the camera takes to get there (short: the runner is seen going in).
  float holdSeconds = 0.8f;
  // Where the held view shows the point the runner went in: a fraction of the
  // screen's height from its bottom, on every screen shape (0: straight ahead).
  float holdScreenY = 0;
  float startX_ = 0;
  Vec3 tempVector{0, 0, 0};
  bool trackingPlayer = false;
  bool holding_ = false;  // on a fall, from HoldOnPlayer on
};

}  // namespace swell
