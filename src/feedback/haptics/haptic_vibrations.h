#pragma once
// Scene components that each fire one kind of vibration through the haptics
// library: at start-up when `playOnAwake` is set, and whenever `Play` is
// invoked (a button's press list, a panel's appearance).
//
//   SimpleHapticVibration           a typed pulse (Selection, Success, ...)
//   SimpleTransientHapticVibration  a transient tap of an intensity and a sharpness
//   SimpleContinuousHapticVibration a plain vibration of a duration and an intensity
//
// The vibration option switches the library as a whole, so all three fall
// silent while it is off.
#include "platform/core/component.h"
#include "platform/device/haptics.h"

namespace swell {

template <class T>
class TypeBuilder;

class SimpleHapticVibration : public Behaviour {
 public:
  bool playOnAwake = true;
  HapticTypes type = HapticTypes::Selection;

  void Start() override;
  void Play();

  static void Describe(TypeBuilder<SimpleHapticVibration>& t);
};

class SimpleTransientHapticVibration : public Behaviour {
 public:
  bool playOnAwake = true;
  float intensity = 0.5f;
  float sharpness = 0.5f;

  void Start() override;
  void Play();

  static void Describe(TypeBuilder<SimpleTransientHapticVibration>& t);
};

class SimpleContinuousHapticVibration : public Behaviour {
 public:
  bool playOnAwake = true;
  bool vibrateAndroid = true;
  float intensity = 0.5f;
  float duration = 0.5f;  // seconds

  void Start() override;
  // duration x 1000 whole milliseconds at intensity x 255, fractions dropped.
  void Play();

  static void Describe(TypeBuilder<SimpleContinuousHapticVibration>& t);
};

}  // namespace swell
