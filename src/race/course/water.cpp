/*
 * Plays the effects of a runner going in and works out the surface geometry behind them. Splash
 * and the trigger both go through Play; Splash also records the runner, so a later trigger contact
 * skips the effects but still submerges it. Particles, foam and sound are each optional.
 */
#include "race/course/water.h"

#include <algorithm>
#include <cmath>

#include "platform/core/asset_limits.h"
#include "platform/core/type_registry.h"
#include "race/course/course_contact.h"

namespace swell {

namespace {
std::string FoamInsetProblem(const float& inset) {
  return asset_limits::NumberProblem(inset, 0, 100);
}
}  // namespace

void Water::Play(Vec3 pos, bool playSE) {
  if (particle) {
    particle->transform().SetPosition(pos);
    particle->Play();
  }
  if (foam) {
    foam->transform().SetPosition(FoamPoint(pos));
    foam->Play();
  }
  if (playSE && audioSource) audioSource->Play();
}

void Water::OnTriggerEnter(Collider& other) {
  Player* runner = RunnerOf(other);
  if (runner == nullptr) return;
  const bool splashed = std::any_of(splashed_.begin(), splashed_.end(),
                                    [runner](const Ref<Player>& p) { return p.Get() == runner; });
  if (!splashed) Play(runner->transform().position(), IsMyPlayer(*runner));
  runner->Submerge();
}

bool Water::Covers(Vec3 point) const {
  const Transform* top = surface.Get();
  if (top == nullptr) return false;
  const Vec3 centre = top->position();
  // The scale is read as the full size of an unrotated box: scale 4 centred at x 10 covers 8 to
  // 12, edges included.
  const Vec3 half = top->lossyScale() * 0.5f;
  return std::abs(point.x - centre.x) <= half.x && std::abs(point.z - centre.z) <= half.z;
}

float Water::SurfaceY() const {
  const Transform* top = surface.Get();
  // The top face lies half the height above the centre: a centre at y -1 with a y scale of 2 gives
  // 0.
  return top != nullptr ? top->position().y + top->lossyScale().y * 0.5f : 0.0f;
}

Vec3 Water::FoamPoint(Vec3 pos) const {
  const Transform* top = surface.Get();
  if (top == nullptr) return pos;
  const Vec3 centre = top->position();
  // An inset wider than half the surface leaves no room, and the max with 0 then pins the foam to
  // the centre instead of giving Clamp reversed bounds. With size 4, inset 0.5 and centre 10, x
  // 11.9 becomes 11.5.
  const Vec3 room = glm::max(top->lossyScale() * 0.5f - Vec3(foamInset), Vec3(0));
  return {Clamp(pos.x, centre.x - room.x, centre.x + room.x), SurfaceY(),
          Clamp(pos.z, centre.z - room.z, centre.z + room.z)};
}

void Water::Splash(Vec3 pos, Player* runner) {
  Play(pos, runner != nullptr && IsMyPlayer(*runner));
  if (runner != nullptr) splashed_.emplace_back(runner);
}

void Water::Describe(TypeBuilder<Water>& t) {
  t.Field("particle", &Water::particle)
      .Field("foam", &Water::foam)
      .Field("foamInset", &Water::foamInset)
      .Check("foamInset", &Water::foamInset, FoamInsetProblem)
      .Field("audioSource", &Water::audioSource)
      .Field("surface", &Water::surface);
}

}  // namespace swell
