#pragma once
// The behaviour every racer shares: waits for the start, runs along +z at a
// speed set by its feet, follows the "Terrain" ground, stays within 2.5 units
// of its starting x, grows body parts from items, is knocked down by
// obstacles, sinks in water and finishes at its goal.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "race/runner/body_part.h"
#include "skins/records/skin.h"

namespace swell {

template <class T>
class TypeBuilder;

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
};

class Player : public Behaviour {
 public:
  static constexpr float RAY_DISTANCE = 1.1f;
  static constexpr float MOVE_RANGE = 2.5f;
  static constexpr float FLUCT_SCALE_SECOND = 0.5f;
  static constexpr float INVINCIVLE_SECOND = 1;
  static constexpr float THRUST_RATE = 8;
  static constexpr float WAIT_STAND_UP_SECOND = 2;
  static constexpr float STAND_UP_SECOND = 0.5f;
  static constexpr float MOVE_SPEED = 6;
  static constexpr float ADD_MOVE_SPEED_RATE = 1.5f;
  static constexpr float DEFAULT_SCALE = 1;
  static constexpr float FOOT_WIDTH_RATE = 0.15f;
  static constexpr float FOOT_RISE_RATE = 0.5f;

  // Bones of the skin body, filled by its PlayerBodyParts markers.
  Ref<Transform> ChestT, HipT, HeadT, FootTR, FootTL, Stomach;
  Ref<ParticleSystem> CoinGetParticle;
  Ref<ParticleSystem> DamageParticle;
  Ref<ParticleSystem> sizeUpParticle;

  // Set-up before the first frame.
  void Start() override;
  // Frame step.
  void Update() override;
  // Foot spread, after the animation has posed the body.
  void LateUpdate() override;

  float GetSumScale() const { return headScale + chestScale + footScale; }
  bool isRun() const { return isRun_; }

  // Grows (or shrinks) one body part by `value`; false when it would shrink
  // below 0.9, which stops the runner instead.
  bool Fluct(BodyPart part, float value);
  bool FluctHead(float value);
  bool FluctChest(float value);
  bool FluctFoot(float value);
  void Damage(float force);

  virtual void Stop();
  virtual void Goal(bool lose);
  virtual void Submerge();

  float HeadScale() const { return headScale; }
  float ChestScale() const { return chestScale; }
  float FootScale() const { return footScale; }
  int HeadStock() const { return headStock; }
  // Obstacle hits that knocked the runner down so far.
  int KnockDowns() const { return knockDowns_; }
  // Coins and power-up items the runner has taken so far.
  int CoinsTaken() const { return coinsTaken_; }
  int ItemsTaken() const { return itemsTaken_; }
  // Whether the runner has sunk in water.
  bool Sunk() const { return sunk_; }
  // Counts a pickup the runner has just touched (course objects call this).
  void CountPickup(bool coin) { ++(coin ? coinsTaken_ : itemsTaken_); }
  float InvincibleTime() const { return invincibleTime; }
  float InitPosX() const { return initPosX; }
  GameObject* Model() const { return model.Get(); }
  // The skin the runner wears (null before its first dressing).
  const Skin* Worn() const { return worn_; }
  // Puts `skin`'s body on in place of the one worn: bones registered and
  // scaled to the runner's body-part scales at once, the animation state kept.
  void Dress(const Skin& skin);
  // A random skin of the catalogue that the player's runner does not wear
  // (any skin when it wears the only one).
  const Skin* DrawRivalSkin() const;
  Animator* GetAnimator() const { return animator.Get(); }

  static void Describe(TypeBuilder<Player>& t);

 protected:
  virtual void InstantiateSkin();
  virtual void Win() {}
  virtual void Lose() {}
  virtual void Submerged();

  // The pieces of every runner's frame step, in the order they run:
  // the invincibility count-down (every frame, running or not);
  void CountDownInvincible();
  // the forward step from `from` with `advanceRate` scaling the advance: `pos`
  // gets the ground's y and the advanced z, and keeps the x of `from`;
  // `near`: colliders gathered this frame around the runner (a computer
  // runner's ground area), which answers the ground ray as the world would.
  void ForwardStep(Vec3 from, float advanceRate, const CastArea* near = nullptr);
  // and, once `pos.x` holds the runner's steering, the sideways clamp to the
  // course and the move of the physics body to `pos`.
  void MoveBody();
  void CrossFade(const char* state, float seconds);
  void SetIsRun(bool value) { isRun_ = value; }
  // A delayed call in unscaled time, dropped when this runner's object goes first.
  void After(float seconds, std::function<void()> action);

  Ref<Skins> skins;
  Ref<Rigidbody> rb;
  Ref<CapsuleCollider> collider;
  Ref<GameObject> model;
  Ref<TrailRenderer> trail;
  Ref<Animator> animator;
  Vec3 pos{0, 0, 0};
  float initPosX = 0;
  float invincibleTime = 0;
  float headScale = DEFAULT_SCALE;
  float chestScale = DEFAULT_SCALE;
  float footScale = DEFAULT_SCALE;
  int headStock = 0;
  Ray ray;
  RaycastHitInfo hit;
  LayerMask terrainMask;

 private:
  bool isRun_ = false;
  const Skin* worn_ = nullptr;
  int knockDowns_ = 0;
  int coinsTaken_ = 0;
  int itemsTaken_ = 0;
  bool sunk_ = false;
  // Set by Goal, Submerge and Stop: a knock-down's pending stand-up no longer restarts the run.
  bool finished_ = false;
};

}  // namespace swell
