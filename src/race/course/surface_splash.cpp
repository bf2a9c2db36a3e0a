/*
 * Watches its object's height each frame and, on the first falling frame at or below a covering
 * water's surface, splashes that water and then does nothing more.
 */
#include "race/course/surface_splash.h"

#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "race/course/course_contact.h"

namespace swell {

void SurfaceSplash::LateUpdate() {
  if (splashed_) return;
  const Vec3 pos = transform().position();
  // The first frame has no earlier height to compare with, so it never counts as falling.
  const bool falling = hasLastY_ && pos.y < lastY_;
  lastY_ = pos.y;
  hasLastY_ = true;
  if (!falling) return;
  if (!searched_) {
    for (Water* water : FindObjectsOfType<Water>()) waters_.emplace_back(water);
    searched_ = true;
  }
  for (const Ref<Water>& ref : waters_) {
    Water* water = ref.Get();
    // With the surface at 0, heights of 0.3 then -0.1 splash on the second frame, placed at 0.
    if (water == nullptr || !water->Covers(pos) || pos.y > water->SurfaceY()) continue;
    Player* runner = GetComponent<Player>();
    water->Splash(Vec3(pos.x, water->SurfaceY(), pos.z), runner);
    splashed_ = true;
    Splashed.Invoke();
    return;
  }
}

void SurfaceSplash::Describe(TypeBuilder<SurfaceSplash>& t) {
  t.Field("Splashed", &SurfaceSplash::Splashed);
}

}  // namespace swell
