/*
 * Moves a racer by setting `pos` to the ground point under the next step, then handing it to the
 * physics body. `isRun_` gates that movement: the start event and the end of a knock-down turn it
 * on, while hits and endings turn it off. `finished_` marks an ending, so a stand-up still pending
 * cannot restart the run. The body-part scales are both looks and rules: feet set speed, the chest
 * weakens knock-back and the head pays for hits. Delayed steps hold a Ref to the runner and test
 * it before use.
 */
#include "race/runner/player.h"

#include "flow/state/game_state_manager.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "race/progress/progress_manager.h"
#include "race/runner/cpu_player.h"
#include "race/runner/my_player.h"
#include "race/runner/player_body_parts.h"

namespace swell {

void Player::Start() {
  // MoveBody clamps x around this value, so it is taken before any step moves the runner.
  initPosX = transform().position().x;
  ray = Ray{};
  ray.direction = Vec3(0, -1, 0);
  terrainMask = LayerMask::GetMask({"Terrain"});
  InstantiateSkin();
  if (GameStateManager* state = GameStateManager::Instance()) {
    Ref<Player> self(this);
    state->StartEvent.AddListener([self] {
      Player* p = self.Get();
      if (p == nullptr) return;
      p->isRun_ = true;
      p->CrossFade("Run", 0.5f);
      if (p->trail) p->trail->SetEmitting(true);
    });
  }
}

void Player::InstantiateSkin() {
  if (const Skin* skin = DrawRivalSkin()) Dress(*skin);
}

const Skin* Player::DrawRivalSkin() const {
  if (!skins || skins->Data().empty()) return nullptr;
  const MyPlayer* mine = FindObjectOfType<MyPlayer>();
  const Skin* players = mine != nullptr ? mine->ChosenSkin() : nullptr;
  std::vector<const Skin*> free;
  free.reserve(skins->Data().size());
  for (const Ref<Skin>& entry : skins->Data()) {
    if (entry.Get() != players) free.push_back(entry.Get());
  }
  // Reached only when every entry is the skin the player's runner wears; without this push the
  // draw would index an empty list.
  if (free.empty()) free.push_back(players);
  return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

void Player::Dress(const Skin& skin) {
  if (!model || skin.Template() == nullptr) return;
  // Copied before the old body is destroyed, because the animator belongs to that body.
  const std::string state = animator ? std::string(animator->CurrentStateName()) : std::string();
  Transform& holder = model->transform();
  // A size-up effect may sit on a bone of the old body: it stays with the runner.
  for (ParticleSystem* fx : {CoinGetParticle.Get(), DamageParticle.Get(), sizeUpParticle.Get()}) {
    if (fx != nullptr && fx->transform().IsChildOf(holder)) fx->transform().SetParent(&transform());
  }
  // A copy, since destroying a child changes the list being walked.
  const std::vector<Transform*> old(holder.children().begin(), holder.children().end());
  for (Transform* body : old) DestroyImmediate(&body->gameObject());
  GameObject& body = Instantiate(*skin.Template(), &holder);
  animator = body.GetComponent<Animator>();
  worn_ = &skin;
  // When a body is replaced, the bone references still point into the old one. Register refills
  // them before the loop below applies the current scales, without waiting for the markers' Start.
  if (!old.empty()) {
    std::vector<PlayerBodyParts*> parts;
    body.GetComponentsInChildren(parts, true);
    for (PlayerBodyParts* part : parts) part->Register();
    for (Transform* bone : {HeadT.Get(), ChestT.Get(), FootTL.Get(), FootTR.Get()}) {
      if (bone == nullptr) continue;
      const float scale = bone == HeadT.Get()    ? headScale
                          : bone == ChestT.Get() ? chestScale
                                                 : footScale;
      bone->SetLocalScale(Vec3(scale));
    }
    if (animator && !state.empty()) animator->Play(state);
  }
  if (ProgressManager* progress = ProgressManager::Instance()) {
    progress->ShowSkinIcon(this, skin.Sprite());
  }
  TraceEvent("runner.skin")
      .Str("runner", gameObject().name())
      .Bool("cpu", dynamic_cast<const CPUPlayer*>(this) != nullptr)
      .Str("skin", skin.assetName());
}

void Player::CrossFade(const char* state, float seconds) {
  if (animator) animator->CrossFadeInFixedTime(state, seconds);
}

void Player::After(float seconds, std::function<void()> action) {
  Tweens::DelayedCall(seconds, std::move(action), /*unscaled=*/true).SetLink(gameObject());
}

void Player::Update() {
  CountDownInvincible();
  if (!isRun_) return;
  ForwardStep(transform().position(), 1.0f);
  MoveBody();
}

void Player::CountDownInvincible() {
  if (invincibleTime > 0) invincibleTime -= Time::deltaTime();
}

void Player::MoveBody() {
  // Only x is limited here; y and z must already come from ForwardStep.
  pos.x = Clamp(pos.x, initPosX - MOVE_RANGE, initPosX + MOVE_RANGE);
  if (rb) rb->MovePosition(pos);
}

// Feet at scale 1 give 6 + 1 * 1.5 = 7.5 units per second, at scale 2 they give 9. The ray starts
// 1 above `from` and is 1.1 long, so it finds ground from 1 higher to 0.1 lower than the runner.
void Player::ForwardStep(Vec3 from, float advanceRate, const CastArea* near) {
  const float speed = MOVE_SPEED + footScale * ADD_MOVE_SPEED_RATE;
  ray.origin = from + Vec3(0, 1, 0) + Vec3(0, 0, 1) * (Time::deltaTime() * speed * advanceRate);
  const CastQuery down{ray.origin, ray.direction, RAY_DISTANCE, 0, terrainMask};
  const bool grounded = near != nullptr ? near->Cast(down, hit) : Physics::Cast(down, hit);
  if (grounded) {
    pos = hit.point;
  } else {
    // With no ground in reach the runner goes to the ray's end, 0.1 below `from`, and so descends
    // step by step over a gap.
    pos = ray.origin + Vec3(0, -RAY_DISTANCE, 0);
  }
}

void Player::LateUpdate() {
  // The spread widens the posed stance each frame; feet that no pose resets
  // (a run that draws nothing) would drift by it instead.
  if (!FootTL || !FootTR || !Engine::DrawsFrames()) return;
  // Feet at scale 2 shift by 0.15 each, the left towards -x and the right towards +x; at scale 1
  // nothing moves.
  const float spread = (footScale - 1) * FOOT_WIDTH_RATE;
  if (spread == 0) return;
  FootTL->SetPosition(FootTL->position() + Vec3(-1, 0, 0) * spread);
  FootTR->SetPosition(FootTR->position() + Vec3(1, 0, 0) * spread);
}

namespace {
// One particle serves all the body parts, so a new pickup takes it from its last bone. The parent
// is set first because the position and scale are local to it.
void ShowSizeUp(ParticleSystem* particle, Transform* bone, Vec3 localPosition) {
  if (particle == nullptr || bone == nullptr) return;
  particle->transform().SetParent(bone);
  particle->transform().SetLocalPosition(localPosition);
  particle->transform().SetLocalScale(Vec3(1));
  particle->Play();
}
void ScaleBone(Transform* bone, float scale) {
  if (bone == nullptr) return;
  // Finishes a scale tween still running, so that two tweens never pull the same bone to different
  // sizes.
  Tweens::CompleteAll(*bone);
  Tweens::Scale(*bone, scale, Player::FLUCT_SCALE_SECOND);
}
}  // namespace

bool Player::Fluct(BodyPart part, float value) {
  switch (part) {
    case BodyPart::Head:
      return FluctHead(value);
    case BodyPart::Chest:
      return FluctChest(value);
    case BodyPart::Foot:
      return FluctFoot(value);
  }
  return false;
}

// `headScale` is relative to the chest: the head's overall size is headScale * chestScale, and
// that product is held to 0.9 or more. With chest 2 and headScale 0.5 the size is 1; a value of
// 0.5 adds 0.25, making it 1.5. `headStock` counts changes by sign, whatever their size, and moves
// even when the change is refused.
bool Player::FluctHead(float value) {
  headStock += value > 0 ? 1 : -1;
  if (headScale + value / chestScale < 0.9f / chestScale) {
    Stop();
    return false;
  }
  headScale += value / chestScale;
  ScaleBone(HeadT.Get(), headScale);
  if (value > 0) ShowSizeUp(sizeUpParticle.Get(), HeadT.Get(), Vec3(0));
  return true;
}

bool Player::FluctChest(float value) {
  if (chestScale + value < 0.9f) {
    Stop();
    return false;
  }
  // Keeps the head's overall size while the chest changes: chest 1 to 2 turns headScale 1 into
  // 0.5. It needs the old `chestScale`, so it comes before the update.
  headScale = chestScale / (chestScale + value) * headScale;
  chestScale += value;
  ScaleBone(ChestT.Get(), chestScale);
  ScaleBone(HeadT.Get(), headScale);
  if (value > 0) ShowSizeUp(sizeUpParticle.Get(), ChestT.Get(), Vec3(0));
  return true;
}

bool Player::FluctFoot(float value) {
  if (footScale + value < 0.9f) {
    Stop();
    return false;
  }
  footScale += value;
  // Lifts the body to make room for larger feet: scale 1.5 raises it by 0.25.
  if (model)
    Tweens::LocalMoveY(model->transform(), (footScale - 1) * FOOT_RISE_RATE, FLUCT_SCALE_SECOND);
  ScaleBone(FootTL.Get(), footScale);
  ScaleBone(FootTR.Get(), footScale);
  if (value > 0) ShowSizeUp(sizeUpParticle.Get(), Stomach.Get(), Vec3(0, -0.25f * footScale, 0));
  return true;
}

namespace {
void TraceHit(const Player& runner, float force, const char* result) {
  TraceEvent("runner.hit")
      .Str("runner", runner.gameObject().name())
      .Num("force", force)
      .Str("result", result);
}
}  // namespace

void Player::Damage(float force) {
  if (invincibleTime > 0) {
    TraceHit(*this, force, "ignored");
    return;
  }
  if (headStock > 0) {
    TraceHit(*this, force, "absorbed");
    // Costs one head stock and 0.75 of head size. A head of size 2 drops to 1.25, but one of 1.5
    // would fall to 0.75, so FluctHead stops the run instead.
    FluctHead(-0.75f);
    invincibleTime = INVINCIVLE_SECOND;
    return;
  }
  TraceHit(*this, force, "knocked");
  ++knockDowns_;
  // Cleared before the push back, or Update would keep moving the body forward against the tween.
  isRun_ = false;
  CrossFade("Damage", 0.125f);
  // A force of 1 pushes a chest of scale 1 back 8 units and keeps it down for 2 seconds; a chest
  // of scale 2 halves both.
  Tweens::MoveZ(transform(), -(force * THRUST_RATE / chestScale), 0.5f).SetRelative();
  if (model) Tweens::LocalMoveY(model->transform(), 0, 0.5f);
  Ref<Player> self(this);
  After(force * WAIT_STAND_UP_SECOND / chestScale, [self] {
    Player* p = self.Get();
    if (p == nullptr || p->finished_) return;
    p->CrossFade("StandUp", 0.125f);
    if (p->model) {
      Tweens::LocalMoveY(p->model->transform(), (p->footScale - 1) * FOOT_RISE_RATE, 0.125f);
    }
    // The 1 second of protection starts with the stand-up, which takes half a second, so part of
    // it is left for the first strides.
    p->invincibleTime = INVINCIVLE_SECOND;
    p->After(STAND_UP_SECOND, [self] {
      if (Player* q = self.Get(); q != nullptr && !q->finished_) {
        q->isRun_ = true;
        q->CrossFade("Run", 0.5f);
      }
    });
  });
}

void Player::Stop() {
  isRun_ = false;
  finished_ = true;
  After(1.0f, [] {
    if (GameStateManager* state = GameStateManager::Instance()) state->CompletedEvent.Invoke();
  });
}

void Player::Goal(bool lose) {
  isRun_ = false;
  finished_ = true;
  // Update no longer advances the runner, so this tween carries it 4 units past the goal.
  Tweens::MoveZ(transform(), 4, 1.0f).SetRelative();
  Ref<Player> self(this);
  if (lose) {
    CrossFade("Down", 0.25f);
    if (model) Tweens::LocalMoveY(model->transform(), 0, 0.25f);
    After(1.0f, [self] {
      if (Player* p = self.Get()) p->Lose();
    });
  } else {
    CrossFade("Idle", 0.25f);
    Tweens::Rotate(transform(), Vec3(0, 180, 0), 1.0f);
    // Waits out the one-second turn, so the dance starts facing the other way.
    After(1.0f, [self] {
      if (Player* p = self.Get()) {
        p->CrossFade("Dance", 0.25f);
        p->Win();
      }
    });
  }
  TraceEvent("runner.goal")
      .Str("runner", gameObject().name())
      .Bool("cpu", dynamic_cast<const CPUPlayer*>(this) != nullptr)
      .Bool("lose", lose);
}

void Player::Submerge() {
  isRun_ = false;
  finished_ = true;
  sunk_ = true;
  if (collider) collider->SetEnabled(false);
  CrossFade("Down", 0.125f);
  Ref<Player> self(this);
  After(2.0f, [self] {
    if (Player* p = self.Get()) p->Submerged();
  });
  TraceEvent("runner.submerge")
      .Str("runner", gameObject().name())
      .Bool("cpu", dynamic_cast<const CPUPlayer*>(this) != nullptr);
}

// Only the model is hidden; the runner object stays active, and being kinematic it is no longer
// moved by physics forces.
void Player::Submerged() {
  if (rb) rb->SetIsKinematic(true);
  if (model) model->SetActive(false);
}

// The bones and the animator are not listed, as the body's markers and Dress fill them at run
// time.
void Player::Describe(TypeBuilder<Player>& t) {
  t.Field("skins", &Player::skins)
      .Field("rb", &Player::rb)
      .Field("collider", &Player::collider)
      .Field("model", &Player::model)
      .Field("CoinGetParticle", &Player::CoinGetParticle)
      .Field("DamageParticle", &Player::DamageParticle)
      .Field("sizeUpParticle", &Player::sizeUpParticle)
      .Field("trail", &Player::trail);
}

}  // namespace swell
