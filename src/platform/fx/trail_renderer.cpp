/*
 * Feeds a scene object's position into a TrailHistory, which keeps the points of its ribbon. The
 * fields become a TrailConfig that is applied only when it differs from applied_, while the
 * emitting switch travels separately. OnEnable and OnDisable add and remove the object at the
 * effects system, with registered_ keeping the two paired.
 */
#include "platform/fx/trail_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/fx/effects_system.h"

namespace swell {

TrailRenderer::~TrailRenderer() {
  // The engine disables behaviours before destroying them; this only guards odd teardowns.
  if (registered_) OnDisable();
}

// The "emitting" field writes emitting_ alone, and ApplyFields passes it on; the SetEmitting
// operation updates history_ at once.
void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColour", &TrailRenderer::startColour)
      .Field("endColour", &TrailRenderer::endColour)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("capacity", &TrailRenderer::capacity)
      .Field("emitting", &TrailRenderer::emitting_)
      .Op("SetEmitting", &TrailRenderer::SetEmitting)
      .Op("Clear", &TrailRenderer::Clear);
}

// emitting_ is left out on purpose: as part of the config, switching it would reconfigure the
// history and forget the points that should fade out.
TrailConfig TrailRenderer::Config() const {
  TrailConfig c;
  c.capacity = capacity;
  c.lifetime = time;
  c.minVertexDistance = minVertexDistance;
  c.startWidth = startWidth;
  c.endWidth = endWidth;
  c.startColour = startColour;
  c.endColour = endColour;
  return c;
}

void TrailRenderer::ApplyFields() {
  const TrailConfig config = Config();
  if (!(config == applied_)) {
    history_.Configure(config);
    applied_ = config;
  }
  // Outside the comparison, since a change of emitting_ alone leaves the config equal.
  history_.SetEmitting(emitting_);
}

void TrailRenderer::Awake() {
  ApplyFields();
}

void TrailRenderer::OnEnable() {
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) {
    system->Add(*this);
    registered_ = true;
  }
}

void TrailRenderer::OnDisable() {
  // Coming back elsewhere must not draw a ribbon across the gap.
  history_.Clear();
  // The history is cleared before this return, so a trail that never registered is emptied too.
  if (!registered_) return;
  registered_ = false;
  if (EffectsSystem* system = FindSystem<EffectsSystem>()) system->Remove(*this);
}

void TrailRenderer::SetEmitting(bool value) {
  emitting_ = value;
  history_.SetEmitting(value);
}

void TrailRenderer::Clear() {
  history_.Clear();
}

// Runs whether or not the trail is emitting, so that points already kept go on ageing.
void TrailRenderer::Simulate(float dt) {
  history_.Update(dt, transform().position());
}

}  // namespace swell
