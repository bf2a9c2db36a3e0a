#pragma once
// Internal to the tween layer: the pooled state of one tween, split into the
// part read every frame (hot) and the callbacks and accessors (cold).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween_handle.h"

namespace swell {

enum class TweenKind : uint8_t { Tween, Sequence };
enum class TweenState : uint8_t { Free, Alive, Dead };

// What a tween writes. Single-axis properties use the first channel only.
enum class TweenProperty : uint8_t {
  None,  // delayed calls
  Position,
  PositionX,
  PositionY,
  PositionZ,
  LocalPosition,
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  Rotation,
  LocalRotation,
  Scale,
  ScaleX,
  ScaleY,
  ScaleZ,
  Float,
  Vector2,
  Vector3,
};

// The axis turns of a rotation tween's last value (see AxisTurn), each kept as
// its cosine and its sine: the turn about axis a is Quat(cosine, a * sine),
// which is how AxisTurn builds it. From frame to frame a spin changes one
// Euler angle, and the turns of the others stay.
struct TurnCache {
  Vec3 degrees{0};
  float cosines[3] = {1, 1, 1};
  float sines[3] = {0, 0, 0};
  bool valid = false;
};

// Two cache lines: a record never straddles a third.
struct alignas(64) TweenHot {
  uint32_t generation = 1;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Tween;
  TweenProperty property = TweenProperty::None;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  bool paused = false;
  bool started = false;
  bool relative = false;
  bool unscaled = false;
  bool nested = false;    // a step of a sequence, driven by it
  bool finished = false;  // nested only: played to its end in this cycle of the sequence
  bool hasTarget = false;
  bool hasLink = false;
  // Whether the per-frame callbacks are set, so a frame need not touch the cold part.
  bool hasOnUpdate = false;
  bool hasOnStepComplete = false;
  int32_t loops = 1;  // -1: endless
  int32_t completedLoops = 0;
  float delay = 0;
  float delayElapsed = 0;
  float duration = 0;
  float elapsed = 0;            // within the current cycle
  int32_t zeroDeltaFrame = -1;  // created this frame before the tween pass: that pass adds no time
  RefBase target;
  RefBase link;
  Vec3 from{0};
  Vec3 to{0};       // the end as given until the tween starts, then the end of the current cycle
  TurnCache turns;  // rotations only
};
static_assert(sizeof(TweenHot) == 128, "a tween's hot state fills two cache lines");

struct SequenceStep {
  enum class Type : uint8_t { Interval, Tween, Callback };
  Type type = Type::Interval;
  float start = 0;  // within the sequence body (after its delay)
  float length = 0;
  float played = 0;  // time already given to a tween step in this cycle
  TweenId child;
  std::function<void()> callback;
};

struct TweenCold {
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec2()> getVec2;
  std::function<void(Vec2)> setVec2;
  std::function<Vec3()> getVec3;
  std::function<void(Vec3)> setVec3;
  // Sequences.
  std::vector<SequenceStep> steps;
  size_t nextStep = 0;
  float body = 0;
  // Nested tweens: the values to rewind to when their sequence restarts a cycle.
  Vec3 rewindFrom{0};
  Vec3 rewindTo{0};
};

}  // namespace swell
