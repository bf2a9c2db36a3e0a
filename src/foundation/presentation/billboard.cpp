/*
 * Start() picks the turning routine once and stores it in `action`, which LateUpdate() runs. A
 * later change of `axis` therefore has no effect. SimpleRotator is independent and turns its
 * object in Update().
 */
#include "foundation/presentation/billboard.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/scene_components.h"

namespace swell {

void Billboard::Start() {
  mainCam = Camera::main();
  std::function<void()> face;
  if (axis == Axis::Y) {
    face = [this] { FaceUpright(); };
  } else {
    face = [this] { FaceFreely(); };
  }
  if (offsetRotate == Vec3(0)) {
    action = face;
  } else {
    action = [this, face] {
      face();
      // The extra turn must follow face(), which sets the rotation and would wipe out a turn made
      // earlier.
      transform().SetRotation(transform().rotation() * EulerToQuat(offsetRotate));
    };
  }
}

void Billboard::FaceFreely() {
  if (mainCam) transform().LookAt(mainCam->transform().position(), kVec3Up);
}

void Billboard::FaceUpright() {
  if (!mainCam) return;
  FaceFreely();
  const Vec3 forward = transform().forward();
  // With x as the first argument, the angle runs from +z towards +x: a forward of (1, 0, 0) gives
  // 90 degrees, then 270 after the half turn. Leaving out y drops the tilt.
  const float heading = std::atan2(forward.x, forward.z) * kRad2Deg;
  // The back (-z) of an upright billboard faces the camera.
  transform().SetRotation(EulerToQuat(Vec3(0, heading + 180.0f, 0)));
}

void Billboard::LateUpdate() {
  if (action) action();
}

void Billboard::Describe(TypeBuilder<Billboard>& t) {
  t.Field("axis", &Billboard::axis).Field("offsetRotate", &Billboard::offsetRotate);
}

void SimpleRotator::Update() {
  transform().SetRotation(transform().rotation() * EulerToQuat(vector * Time::deltaTime()));
}

void SimpleRotator::Describe(TypeBuilder<SimpleRotator>& t) {
  t.Field("vector", &SimpleRotator::vector);
}

}  // namespace swell
