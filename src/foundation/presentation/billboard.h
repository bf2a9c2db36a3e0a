#pragma once
// Turns its object towards the main camera after every frame update: freely,
// or upright about the vertical axis only, then by an optional extra turn.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace swell {

template <class T>
class TypeBuilder;
class Camera;

class Billboard : public Behaviour {
 public:
  enum class Axis { Y = 0, All = 1 };

  Axis axis = Axis::Y;
  Vec3 offsetRotate{0, 0, 0};

  void Start() override;
  void LateUpdate() override;

  static void Describe(TypeBuilder<Billboard>& t);

 private:
  void FaceFreely();
  void FaceUpright();

  std::function<void()> action;
  Ref<Camera> mainCam;
};

// Spins its object about its own axes, `vector` degrees per second of game time.
class SimpleRotator : public Behaviour {
 public:
  Vec3 vector{0, 0, 0};
  void Update() override;
  static void Describe(TypeBuilder<SimpleRotator>& t);
};

}  // namespace swell
