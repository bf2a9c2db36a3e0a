#include "race/camera/camera_mover.h"

#include "flow/state/game_state_manager.h"
#include "platform/core/asset_limits.h"
#include "platform/core/screen.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "race/goal/game_manager.h"

namespace swell {

namespace {
std::string HoldSecondsProblem(const float& seconds) {
  return asset_limits::NumberProblem(seconds, 0, 10);
}
std::string HoldScreenYProblem(const float& height) {
  return asset_limits::NumberProblem(height, 0, 1);
}

// `look` (from `position` straight at `target`) pitched so that `target`
// shows at `screenY` of the screen's height from its bottom, whatever the
// screen's shape does to the picture (a tall one moves it).
Quat PitchedToShow(const Camera& camera, Vec3 position, Quat look, Vec3 target, float screenY) {
  CameraParams params = camera.Params();
  params.position = position;
  params.rotation = look;
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const Vec3 wanted =
      ScreenToWorld(params, screen, Vec3(screen.x * 0.5f, screen.y * screenY, 1.0f));
  return Quat(glm::normalize(wanted - position), glm::normalize(target - position)) * look;
}

TweenHandle TweenFieldOfView(Camera& camera, float end, float duration) {
  Ref<Camera> c(&camera);
  return Tweens::FieldOfView(
      camera, [c] { return c ? c->fieldOfView() : 0.0f; },
      [c](float v) {
        if (c) c->SetFieldOfView(v);
      },
      end, duration);
}
TweenHandle TweenIntensity(Light& light, float end, float duration) {
  Ref<Light> l(&light);
  return Tweens::Intensity(
      light, [l] { return l ? l->intensity() : 0.0f; },
      [l](float v) {
        if (l) l->SetIntensity(v);
      },
      end, duration);
}
// How a tall screen is framed (Camera::extraViewAbove): the chase view shows
// more course ahead, the goal view keeps the runner above the result card.
TweenHandle TweenExtraViewAbove(Camera& camera, float end, float duration) {
  Ref<Camera> c(&camera);
  return Tweens::To([c] { return c ? c->extraViewAbove : 0.0f; },
                    [c](float v) {
                      if (c) c->extraViewAbove = v;
                    },
                    end, duration, &camera);
}
}  // namespace

void CameraMover::Start() {
  Ref<CameraMover> self(this);
  if (GameStateManager* state = GameStateManager::Instance()) {
    state->ReadyEvent.AddListener([self] {
      if (self) self->SwingToRun();
    });
    state->StartEvent.AddListener([self] {
      if (!self) return;
      self->trackingPlayer = true;
      if (self->player) self->startX_ = self->player->transform().position().x;
    });
  }
  if (GameManager* manager = GameManager::Instance()) {
    manager->MyPlayerGoalAction.Add([self] {
      if (self) self->SwingToGoal();
    });
  }
}

void CameraMover::SwingToRun() {
  if (light) TweenIntensity(*light, 0, 0.5f);
  if (camera) TweenFieldOfView(*camera, runFieldOfView, 0.5f);
  if (camera && runExtraViewAbove >= 0) TweenExtraViewAbove(*camera, runExtraViewAbove, 0.5f);
  if (player) Tweens::Move(transform(), player->transform().position() + runOffset, 1.0f);
  Tweens::Rotate(transform(), runOffsetRot, 0.5f);
}

void CameraMover::SwingToGoal() {
  // A fall keeps its view until the fail panel and after: no runner to frame.
  if (holding_) return;
  trackingPlayer = false;
  if (camera) TweenFieldOfView(*camera, goalFieldOfView, 0.5f);
  if (camera && goalExtraViewAbove >= 0) TweenExtraViewAbove(*camera, goalExtraViewAbove, 0.5f);
  if (player) {
    const float s = player->GetSumScale();
    Tweens::Move(transform(),
                 player->transform().position() + goalOffset + Vec3(0.5f * s, 0.2f * s, 0), 1.0f);
  }
  Tweens::Rotate(transform(), goalOffsetRot, 0.5f);
}

// The camera comes from the side the runner went over (its x against the x it
// started the race at), so the edge of the ground does not hide the water,
// and (with holdScreenY) pitches so the point shows above the fail card.
void CameraMover::HoldOnPlayer() {
  if (!trackingPlayer || !player) return;
  trackingPlayer = false;
  holding_ = true;
  const Vec3 target = player->transform().position();
  Vec3 offset = holdOffset;
  if (target.x < startX_) offset.x = -offset.x;
  const Vec3 position = target + offset;
  Quat look = LookRotation(target - position);
  if (camera && holdScreenY > 0) look = PitchedToShow(*camera, position, look, target, holdScreenY);
  Tweens::Move(transform(), position, holdSeconds);
  Tweens::Rotate(transform(), QuatToEuler(look), holdSeconds);
}

void CameraMover::LateUpdate() {
  if (!trackingPlayer || !player) return;
  // Only z is ever written, so tempVector's x and y stay 0 and the runner's sideways steps do not
  // move the camera. With runOffset (0, 4, -6) and the player at z 10, the camera sits at (0, 4,
  // 4).
  tempVector.z = player->transform().position().z;
  transform().SetPosition(
      Vec3(tempVector.x + runOffset.x, tempVector.y + runOffset.y, tempVector.z + runOffset.z));
}

void CameraMover::Describe(TypeBuilder<CameraMover>& t) {
  using Self = CameraMover;
  t.Field("camera", &Self::camera)
      .Field("player", &Self::player)
      .Field("light", &Self::light)
      .Field("runOffset", &Self::runOffset)
      .Field("runOffsetRot", &Self::runOffsetRot)
      .Field("runFieldOfView", &Self::runFieldOfView)
      .Field("goalOffset", &Self::goalOffset)
      .Field("goalOffsetRot", &Self::goalOffsetRot)
      .Field("goalFieldOfView", &Self::goalFieldOfView)
      .Field("runExtraViewAbove", &Self::runExtraViewAbove)
      .Field("goalExtraViewAbove", &Self::goalExtraViewAbove)
      .Field("holdOffset", &Self::holdOffset)
      .Field("holdSeconds", &Self::holdSeconds)
      .Field("holdScreenY", &Self::holdScreenY)
      .Check("holdOffset", &Self::holdOffset, asset_limits::OffsetProblem)
      .Check("holdSeconds", &Self::holdSeconds, HoldSecondsProblem)
      .Check("holdScreenY", &Self::holdScreenY, HoldScreenYProblem)
      .Op("HoldOnPlayer", &Self::HoldOnPlayer);
}

}  // namespace swell
