#include "platform/fx/effects_system.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/fx/foam_ring.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"

namespace swell {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
  const auto it = std::find(list.begin(), list.end(), &item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void EffectsSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Animation) return;
  // Particles and trails are only ever seen: a run that draws nothing leaves them be.
  if (!Engine::DrawsFrames()) return;
  const float dt = Time::deltaTime();
  // Simulation runs no game code, so the lists cannot change while they are walked.
  // Finished systems leave the list (order kept).
  size_t kept = 0;
  for (ParticleSystem* p : playing_) {
    p->Simulate(dt);
    if (p->isPlaying()) {
      playing_[kept++] = p;
    } else {
      p->awake_ = false;
    }
  }
  playing_.resize(kept);
  for (TrailRenderer* t : trails_) t->Simulate(dt);
  for (FoamRing* f : foams_) f->Simulate(dt);
}

void EffectsSystem::Add(ParticleSystem& particles) {
  AddOnce(particles_, particles);
  // Room for every registered system to play at once: waking one never allocates mid-race.
  if (playing_.capacity() < particles_.capacity()) playing_.reserve(particles_.capacity());
}
void EffectsSystem::Remove(ParticleSystem& particles) {
  RemoveKeepingOrder(particles_, particles);
  if (particles.awake_) {
    particles.awake_ = false;
    RemoveKeepingOrder(playing_, particles);
  }
}
void EffectsSystem::Wake(ParticleSystem& particles) {
  if (particles.awake_) return;
  particles.awake_ = true;
  playing_.push_back(&particles);
}
void EffectsSystem::Add(TrailRenderer& trail) {
  AddOnce(trails_, trail);
}
void EffectsSystem::Remove(TrailRenderer& trail) {
  RemoveKeepingOrder(trails_, trail);
}
void EffectsSystem::Add(FoamRing& foam) {
  AddOnce(foams_, foam);
}
void EffectsSystem::Remove(FoamRing& foam) {
  RemoveKeepingOrder(foams_, foam);
}

}  // namespace swell
