/*
 * Splashes and sinks whichever runner enters, using one shared particle system that is moved to
 * each entry point.
 */
#include "race/course/water.h"

#include "platform/core/type_registry.h"
#include "race/course/course_contact.h"

namespace swell {

void Water::Play(Vec3 pos, bool playSE) {
  if (particle) {
    particle->transform().SetPosition(pos);
    particle->Play();
  }
  if (playSE && audioSource) audioSource->Play();
}

void Water::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  // The splash takes the runner's position before Submerge is called, so it marks the point of
  // entry.
  Play(runner->transform().position(), IsMyPlayer(*runner));
  runner->Submerge();
}

void Water::Describe(TypeBuilder<Water>& t) {
  t.Field("particle", &Water::particle).Field("audioSource", &Water::audioSource);
}

}  // namespace swell
