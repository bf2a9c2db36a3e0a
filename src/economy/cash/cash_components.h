#pragma once
// Scene components that drive the cash effects from their configuration:
// a fixed gain or loss at a lifecycle point (CashFlucter), the whole
// temporary money replayed as a burst into the display (GetCashesTemporaryMoney)
// or sent out of it and dropped (LoseTemporaryMoney), and debug keys (GetCashTest).
//
// The centre of their bursts is a UI element; on a canvas its world position
// already is the screen point, so it is used as it is, without the camera.
#include <cstdint>
#include <string>

#include "economy/money/lifecycle_flucter.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace swell {

template <class T>
class TypeBuilder;

// A positive value flies in as a burst (credited after `delay`, committed
// when `save` is set); a negative one is paid at once and its icons leave
// the display over `delay` seconds.
class CashFlucter : public LifecycleFlucter {
 public:
  int32_t split = 1;
  Ref<RectTransform> centerTransform;
  Vec2 range{0, 0};
  float delay = 0;
  float delayRange = 0;

  using LifecycleFlucter::Fluct;
  void Fluct(int32_t amount) override;
  void ApplyAndSave();
  // A gain that is to be committed (`save`) is stored now, ahead of its icons.
  void SaveAhead();

  static void Describe(TypeBuilder<CashFlucter>& t);
};

// Takes the whole temporary money at once (a display that counts it drops
// back) and gives it back as a burst of icons into the display.
class GetCashesTemporaryMoney : public Behaviour {
 public:
  bool playOnAwake = false;
  bool save = false;
  int32_t split = 1;
  Ref<RectTransform> centerTransform;
  Vec2 range{0, 0};
  float delay = 0;
  float delayRange = 0;

  void Start() override;
  void GetCashesAndSave();
  // The money this replays (still to take, or taken in this frame) is stored
  // now, ahead of its icons, when the replay commits it (`save`). Called in
  // the frame the replay starts (by the level's saver).
  void SaveAhead();

  static void Describe(TypeBuilder<GetCashesTemporaryMoney>& t);

 private:
  // Taken from the temporary part by the replay and not yet stored ahead.
  int32_t replaying_ = 0;
};

// Drops the temporary money of a lost level: it is paid from the temporary
// part at once and its icons leave the display for `centerTransform`.
class LoseTemporaryMoney : public Behaviour {
 public:
  bool playOnAwake = true;
  int32_t split = 1;
  Ref<RectTransform> centerTransform;
  float duration = 0.8f;

  void Start() override;
  void Lose();

  static void Describe(TypeBuilder<LoseTemporaryMoney>& t);
};

// Debug keys of the cash test scene: the object drifts along +x; Space sends
// a 50 icon from it, Return adds 50 without an icon, S commits the ledger.
class GetCashTest : public Behaviour {
 public:
  static constexpr float SPEED = 0.75f;
  static constexpr int32_t TEST_CASH = 50;

  void Update() override;
};

// The problem with a `split` field (the money per icon), or an empty text.
std::string SplitProblem(const int32_t& split);

void RegisterCashTypes();

}  // namespace swell
