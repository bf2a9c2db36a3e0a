/*
 * Overrides position and rotation each frame, keeping y and z: (3, 1, 40) becomes (0, 1, 40).
 */
#include "race/course/wind.h"

#include "platform/core/transform.h"

namespace swell {

void Wind::Start() {
  rot = EulerToQuat(Vec3(0, 180, 0));
}

void Wind::Update() {
  pos = transform().position();
  pos.x = 0;
  transform().SetPosition(pos);
  transform().SetRotation(rot);
}

}  // namespace swell
