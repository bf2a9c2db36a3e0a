/*
 * Turns a trigger contact into a hit on a runner. Damage and the configured callbacks come first,
 * then the collider and particle, and last the sound and pulse kept for the player's runner.
 */
#include "race/course/obstacle.h"

#include "feedback/sound/se_manager.h"
#include "platform/core/type_registry.h"
#include "platform/device/haptics.h"
#include "race/course/course_contact.h"

namespace swell {

void Obstacle::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  // A runner that is not running leaves before the collider is touched, so it does not use up a
  // `once` obstacle.
  if (runner == nullptr || !runner->isRun()) return;
  runner->Damage(force);
  HitEvent.Invoke();
  // With `once` set, the first hit ends the obstacle for every later runner; otherwise each new
  // contact hits again.
  if (once && collider) collider->SetEnabled(false);
  if (runner->DamageParticle) runner->DamageParticle->Play();
  if (!IsMyPlayer(*runner)) return;
  if (clip) {
    if (SEManager* se = SEManager::Instance()) se->Play(clip.Get(), HIT_VOLUME);
  }
  Haptics::HapticPulse(HapticTypes::LightImpact);
}

namespace {
// Reports a missing collider or a solid one, since hits arrive only through OnTriggerEnter.
void CheckObstacle(const Obstacle& obstacle, AuthoringProblems& problems) {
  const Collider* volume = obstacle.GetCollider();
  if (volume == nullptr) {
    problems.push_back(
        {"collider", "expected the obstacle's trigger volume; without it no runner is ever hit"});
  } else if (!volume->isTrigger()) {
    problems.push_back(
        {"collider",
         "expected a trigger volume; a solid one blocks runners instead of hitting them"});
  }
}
}  // namespace

void Obstacle::Describe(TypeBuilder<Obstacle>& t) {
  t.Check(&CheckObstacle)
      .Field("once", &Obstacle::once)
      .Field("force", &Obstacle::force)
      .Field("collider", &Obstacle::collider)
      .Field("clip", &Obstacle::clip)
      .Field("HitEvent", &Obstacle::HitEvent);
}

}  // namespace swell
