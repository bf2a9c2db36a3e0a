// The tween system, in this order:
//   records     the chunked slot table, finding a tween, new tweens, sequences,
//               delayed calls and timers
//   values      how each property reads and applies its value; start values,
//               progress, cycles, callbacks
//   stepping    one tween's frame (the fast path and the general one), a
//               sequence's steps
//   pass        the frame's advance over every tween, fetching ahead, timers,
//               compaction
//   ending      kill, complete, and both for every tween on an object
//   sequences   appending tweens, intervals and callbacks
//   install     InstallTweens
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/core/prefetch.h"
#include "platform/core/same_bits.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace swell {

namespace {
constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunkMask = kChunkSize - 1;

// Difference of two angles folded into [-180, 180], for the shortest turn.
float ShortestTurn(float delta) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 350 becomes -10 and
  // -270 becomes 90.
  delta = std::fmod(delta, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

bool IsTransformProperty(TweenProperty p) {
  // Relies on the enum order: the transform properties must stay contiguous from Position to
  // ScaleZ.
  return p >= TweenProperty::Position && p <= TweenProperty::ScaleZ;
}

// Transform properties always have a Transform target; accessor tweens may
// have any object as theirs.
Transform* AsTransform(TweenProperty p, Object* target) {
  return IsTransformProperty(p) ? static_cast<Transform*>(target) : nullptr;
}

bool IsRotation(TweenProperty p) {
  return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation;
}
}  // namespace

// Hot and cold parts sit in separate arrays, so a pass over running tweens does not pull callbacks
// into the cache.
struct TweenSystem::Chunk {
  TweenHot hot[kChunkSize];
  TweenCold cold[kChunkSize];
};

TweenSystem::CallbackScope::~CallbackScope() {
  // Scopes nest when a callback completes another tween. Only the outermost one flushes, because
  // an outer caller may still be running a function stored in a dead record.
  if (--system.depth_ == 0) system.FlushGraveyard();
}

TweenSystem::TweenSystem() {
  // Room for a busy race: tweens ending mid-race (a coin's flight) must not
  // grow the lists that recycle their slots.
  active_.reserve(256);
  free_.reserve(256);
  graveyard_.reserve(256);
  timers_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Tweens) Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

TweenHot& TweenSystem::Hot(uint32_t slot) {
  // The high bits pick the chunk and the low eight the place in it: slot 300 is chunk 1, index 44.
  // Chunks are allocated singly, so a record keeps its address when chunks_ grows, and references
  // to it survive callbacks that create tweens.
  return chunks_[slot >> kChunkBits]->hot[slot & kChunkMask];
}
TweenCold& TweenSystem::ColdOf(uint32_t slot) {
  return chunks_[slot >> kChunkBits]->cold[slot & kChunkMask];
}

bool TweenSystem::Alive(uint32_t slot, uint32_t generation) {
  const TweenHot& h = Hot(slot);
  return h.generation == generation && h.state == TweenState::Alive;
}

TweenHot* TweenSystem::Find(TweenId id) {
  // Rejects the empty handle and slots beyond the pool before Hot indexes the chunks; Alive has no
  // such check and is for slots already known to exist.
  if (id.slot == 0 || (id.slot >> kChunkBits) >= chunks_.size()) return nullptr;
  TweenHot& h = Hot(id.slot);
  return h.generation == id.generation && h.state == TweenState::Alive ? &h : nullptr;
}

size_t TweenSystem::ActiveCount() const {
  size_t n = 0;
  for (const Entry& e : active_) {
    const TweenHot& h = chunks_[e.slot >> kChunkBits]->hot[e.slot & kChunkMask];
    // active_ can still list ended and nested tweens until the next Compact, so they are filtered
    // out here.
    if (h.generation == e.generation && h.state == TweenState::Alive && !h.nested) ++n;
  }
  return n;
}

int64_t TweenSystem::ZeroDeltaFrameForNewRecord() const {
  // Created during this frame's Start/Update: the frame's delta had passed before it existed.
  if (Engine::Exists() && Engine::Current().InFrame() && lastPassFrame_ != Time::frameCount()) {
    return Time::frameCount();
  }
  return -1;
}

TweenId TweenSystem::NewRecord(TweenKind kind) {
  if (free_.empty()) {
    // Room doubles: a race that starts thousands of tweens as it loads keeps
    // room for the ones its pickups start later, so a race frame never grows it.
    const size_t oldSlots = chunks_.size() * kChunkSize;
    // The pool grows by 1, 1, 2, 4 chunks and so on, giving 256, 512, 1024, 2048 slots.
    const size_t added = std::max<size_t>(1, chunks_.size());
    for (size_t k = 0; k < added; ++k) chunks_.push_back(std::make_unique<Chunk>());
    const size_t slots = chunks_.size() * kChunkSize;
    // Every list of slots gets room for all of them, so that a frame in which
    // many tweens start or end together never grows one either.
    free_.reserve(slots);
    active_.reserve(slots);
    graveyard_.reserve(slots);
    // Slot 0 stays unused: a zero slot is the empty handle. Lowest slots are handed out first.
    for (size_t i = slots; i-- > oldSlots;) {
      if (i != 0) free_.push_back(static_cast<uint32_t>(i));
    }
  }
  const uint32_t slot = free_.back();
  free_.pop_back();
  TweenHot& h = Hot(slot);
  // The generation must survive the reset below. Back at its default, it could match an old handle
  // to this slot.
  const uint32_t generation = h.generation;
  h = TweenHot{};
  h.generation = generation;
  h.state = TweenState::Alive;
  h.kind = kind;
  h.zeroDeltaFrame = static_cast<int32_t>(ZeroDeltaFrameForNewRecord());
  active_.push_back({slot, generation, 0});
  return {slot, generation};
}

TweenId TweenSystem::CreateTween(TweenProperty property, const Object* target, Vec3 end,
                                 float duration) {
  const TweenId id = NewRecord(TweenKind::Tween);
  TweenHot& h = Hot(id.slot);
  h.property = property;
  // Only the end is known here; StartValues reads the start value when the delay is over, so
  // changes made to the target before then count.
  h.to = end;
  h.duration = std::max(0.0f, duration);
  if (target != nullptr) {
    h.hasTarget = true;
    h.target.SetObject(target);
    active_.back().targetSlot = h.target.slot;  // the entry NewRecord just added
    if (h.target.slot >= tweensOn_.size()) {
      // Room for twice the objects there are, so that the objects a race
      // makes after its first tweens (a runner's bones) never grow it mid-race.
      tweensOn_.resize(2 * std::max<size_t>(detail::g_handleSlotCount, h.target.slot + 1));
    }
    // Counts living tweens per object slot, so that ForEachOn can return at once for objects
    // without any. KillSlot takes the count down again.
    ++tweensOn_[h.target.slot];
  }
  return id;
}

TweenId TweenSystem::CreateSequence() {
  return NewRecord(TweenKind::Sequence);
}

// A delayed call is a tween with no property and zero duration: once the delay has passed,
// StepTween finds its only cycle over, writes nothing and fires onComplete.
TweenId TweenSystem::CreateDelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  const TweenId id = NewRecord(TweenKind::Tween);
  TweenHot& h = Hot(id.slot);
  h.delay = std::max(0.0f, seconds);
  h.unscaled = unscaled;
  h.ease = Ease::Linear;
  ColdOf(id.slot).onComplete = std::move(fn);
  return id;
}

void TweenSystem::AddTimer(double milliseconds, std::function<void()> fn) {
  timers_.push_back({milliseconds, ZeroDeltaFrameForNewRecord(), false, std::move(fn)});
}

// ---- values -------------------------------------------------------------

namespace {

// How each property reads its value and applies a new one, in one row per
// property: a transform channel (all three lanes, or one lane of it), or the
// tween's own getter and setter for plain values.
Vec3 GetPosition(const Transform& t) {
  return t.position();
}
void SetPosition(Transform& t, Vec3 v) {
  t.SetPosition(v);
}
Vec3 GetLocalPosition(const Transform& t) {
  return t.localPosition();
}
void SetLocalPosition(Transform& t, Vec3 v) {
  t.SetLocalPosition(v);
}
Vec3 GetRotation(const Transform& t) {
  return t.eulerAngles();
}
Vec3 GetLocalRotation(const Transform& t) {
  return t.localEulerAngles();
}
Vec3 GetScale(const Transform& t) {
  return t.localScale();
}
void SetScale(Transform& t, Vec3 v) {
  t.SetLocalScale(v);
}

struct PropertyAccess {
  Vec3 (*get)(const Transform&) = nullptr;  // null: not a transform property
  void (*set)(Transform&, Vec3) = nullptr;
  int lane = -1;  // -1: the whole vector; 0..2: one axis, the value in x
  Vec3 (*read)(TweenCold&) = nullptr;
  void (*write)(TweenCold&, Vec3) = nullptr;
};

constexpr PropertyAccess Channel(Vec3 (*get)(const Transform&), void (*set)(Transform&, Vec3),
                                 int lane = -1) {
  return {get, set, lane, nullptr, nullptr};
}
constexpr PropertyAccess Plain(Vec3 (*read)(TweenCold&), void (*write)(TweenCold&, Vec3)) {
  return {nullptr, nullptr, -1, read, write};
}

// Indexed by TweenProperty, in its order.
constexpr PropertyAccess kProperties[] = {
    {},  // None: delayed calls have no value
    Channel(GetPosition, SetPosition),
    Channel(GetPosition, SetPosition, 0),
    Channel(GetPosition, SetPosition, 1),
    Channel(GetPosition, SetPosition, 2),
    Channel(GetLocalPosition, SetLocalPosition),
    Channel(GetLocalPosition, SetLocalPosition, 0),
    Channel(GetLocalPosition, SetLocalPosition, 1),
    Channel(GetLocalPosition, SetLocalPosition, 2),
    Channel(GetRotation, nullptr),  // rotations are written through their turn cache
    Channel(GetLocalRotation, nullptr),
    Channel(GetScale, SetScale),
    Channel(GetScale, SetScale, 0),
    Channel(GetScale, SetScale, 1),
    Channel(GetScale, SetScale, 2),
    Plain([](TweenCold& c) { return Vec3(c.getFloat ? c.getFloat() : 0.0f); },
          [](TweenCold& c, Vec3 v) {
            if (c.setFloat) c.setFloat(v.x);
          }),
    Plain([](TweenCold& c) { return c.getVec2 ? Vec3(c.getVec2(), 0) : Vec3(0); },
          [](TweenCold& c, Vec3 v) {
            if (c.setVec2) c.setVec2(Vec2(v));
          }),
    Plain([](TweenCold& c) { return c.getVec3 ? c.getVec3() : Vec3(0); },
          [](TweenCold& c, Vec3 v) {
            if (c.setVec3) c.setVec3(v);
          }),
};
static_assert(std::size(kProperties) == static_cast<size_t>(TweenProperty::Vector3) + 1,
              "one row per tween property");

const PropertyAccess& AccessOf(TweenProperty p) {
  return kProperties[static_cast<size_t>(p)];
}

// EulerToQuat(degrees), bit for bit, recomputing only the turns of angles
// that changed since the cache's last value.
Quat TurnsToQuat(TurnCache& cache, Vec3 degrees) {
  static constexpr Vec3 kAxes[3] = {kVec3Right, kVec3Up, kVec3Forward};
  Quat turns[3];
  for (int axis = 0; axis < 3; ++axis) {
    // The first call finds the cache invalid and computes all three turns; later calls redo just
    // the axes whose angle changed.
    if (!cache.valid || !SameBits(cache.degrees[axis], degrees[axis])) {
      const Quat turn = AxisTurn(degrees[axis], kAxes[axis]);
      cache.degrees[axis] = degrees[axis];
      cache.cosines[axis] = turn.w;
      cache.sines[axis] = axis == 0 ? turn.x : axis == 1 ? turn.y : turn.z;
    }
    turns[axis] = Quat(cache.cosines[axis], kAxes[axis] * cache.sines[axis]);
  }
  cache.valid = true;
  // The product turns about z first, then x, then y; another order would give a different rotation
  // for the same angles.
  return turns[1] * turns[0] * turns[2];
}

}  // namespace

Vec3 TweenSystem::ReadValue(const TweenHot& h, TweenCold& c, Object* target) {
  const PropertyAccess& a = AccessOf(h.property);
  if (a.read != nullptr) return a.read(c);
  if (a.get == nullptr) return Vec3(0);
  const Vec3 v = a.get(*AsTransform(h.property, target));
  // A single axis is spread over the whole vector, so its value is in x, where ApplyValue takes it
  // from.
  return a.lane < 0 ? v : Vec3(v[a.lane]);
}

void TweenSystem::ApplyValue(TweenHot& h, uint32_t slot, Object* target, Vec3 v) {
  if (IsRotation(h.property)) {
    Transform& t = *AsTransform(h.property, target);
    // The last turn is shared by all rotation tweens, so objects spinning in step build the
    // quaternion once per angle. A tween that hits it leaves its own turn cache as it was, which
    // is harmless because that cache compares angles itself.
    if (!hasLastTurn_ || !SameBits(lastTurnDegrees_, v)) {
      lastTurn_ = TurnsToQuat(h.turns, v);
      lastTurnDegrees_ = v;
      hasLastTurn_ = true;
    }
    const Quat q = lastTurn_;
    const Transform* parent = t.parent();
    if (h.property == TweenProperty::LocalRotation || parent == nullptr) {
      return t.SetLocalRotation(q);  // what SetRotation does without a parent
    }
    // A world rotation has to be expressed relative to the parent. The result is reused while both
    // the world turn and the parent's rotation match the previous call, as for siblings turning
    // together.
    const Quat parentTurn = parent->rotation();
    if (!hasLastLocalTurn_ || !SameBits(lastWorldTurn_, q) ||
        !SameBits(lastParentTurn_, parentTurn)) {
      lastLocalTurn_ = Transform::LocalRotationUnder(parentTurn, q);
      lastWorldTurn_ = q;
      lastParentTurn_ = parentTurn;
      hasLastLocalTurn_ = true;
    }
    return t.SetLocalRotation(lastLocalTurn_);
  }
  const PropertyAccess& a = AccessOf(h.property);
  if (a.write != nullptr) return a.write(ColdOf(slot), v);
  if (a.set == nullptr) return;
  Transform& t = *AsTransform(h.property, target);
  if (a.lane < 0) return a.set(t, v);
  // One axis builds a fresh vector from scalars: patching one lane of a copy
  // in memory stalls on store forwarding, which showed in the frame profile.
  const Vec3 p = a.get(t);
  switch (a.lane) {
    case 0:
      return a.set(t, Vec3(v.x, p.y, p.z));
    case 1:
      return a.set(t, Vec3(p.x, v.x, p.z));
    default:
      return a.set(t, Vec3(p.x, p.y, v.x));
  }
}

void TweenSystem::StartValues(TweenHot& h, TweenCold& c, Object* target) {
  h.from = ReadValue(h, c, target);
  // Until this point `to` held the offset; from here on it is an absolute value.
  if (h.relative) h.to = h.from + h.to;
  if (IsRotation(h.property) && h.rotateMode == RotateMode::Fast && !h.relative) {
    // Going from 350 to 10 degrees is a change of -340, which folds to 20, so the end becomes 370
    // and the object turns the short way. Relative turns skip this, so an offset of 720 still
    // spins twice.
    const Vec3 turn = h.to - h.from;
    h.to = h.from + Vec3(ShortestTurn(turn.x), ShortestTurn(turn.y), ShortestTurn(turn.z));
  }
  h.started = true;
  if (h.nested) {
    // Saved because NextCycle moves both values for incremental loops, and RewindSteps needs the
    // first ones.
    c.rewindFrom = h.from;
    c.rewindTo = h.to;
  }
}

void TweenSystem::ApplyProgress(TweenHot& h, uint32_t slot, Object* target, float cycleProgress) {
  if (h.property == TweenProperty::None) return;
  // Odd cycles of a yoyo run backwards. A yoyo with two loops ends with completedLoops at 1, so
  // progress 1 becomes u = 0 and the start value is written.
  const bool backwards = h.loopType == LoopType::Yoyo && (h.completedLoops & 1) != 0;
  const float u = backwards ? 1 - cycleProgress : cycleProgress;
  // The ends are exact: the last update of a tween leaves exactly its end value.
  if (u >= 1) {
    ApplyValue(h, slot, target, h.to);
  } else if (u <= 0) {
    ApplyValue(h, slot, target, h.from);
  } else {
    // The eased factor is not clamped, which lets back and elastic curves pass the end value.
    ApplyValue(h, slot, target, h.from + (h.to - h.from) * EaseValue(h.ease, u));
  }
}

void TweenSystem::NextCycle(TweenHot& h) {
  h.completedLoops++;
  if (h.loopType == LoopType::Incremental) {
    // Each incremental cycle starts where the last one ended: 0 to 5 is followed by 5 to 10.
    const Vec3 change = h.to - h.from;
    h.from = h.to;
    h.to += change;
  }
}

bool TweenSystem::TargetsGone(const TweenHot& h, Object*& target) const {
  // Also hands the resolved target to the caller. It is null for a tween that never had one, which
  // does not count as gone.
  target = h.hasTarget ? h.target.GetObject() : nullptr;
  return (h.hasTarget && target == nullptr) || (h.hasLink && h.link.GetObject() == nullptr);
}

bool TweenSystem::Fire(const std::function<void()>& fn, uint32_t slot, uint32_t generation) {
  if (fn) {
    CallbackScope scope(*this);
    fn();
  }
  // False means the callback ended this very record, and the caller must stop using it. An empty
  // function still reports whether the record lives.
  return Alive(slot, generation);
}

// ---- stepping -----------------------------------------------------------

void TweenSystem::StepTween(uint32_t slot, uint32_t generation, float dt) {
  TweenHot& h = Hot(slot);
  TweenCold& c = ColdOf(slot);
  Object* target = nullptr;
  if (TargetsGone(h, target)) {
    KillSlot(slot);
    return;
  }
  // The sequence can step a child again after its end within one cycle; it must not complete
  // twice.
  if (h.finished) return;
  if (!h.started) {
    if (h.delayElapsed + dt < h.delay) {
      h.delayElapsed += dt;
      return;
    }
    // Time beyond the delay goes to the first cycle: with a delay of 0.5, 0.45 already waited and
    // dt 0.1, the tween starts with 0.05.
    dt -= h.delay - h.delayElapsed;
    h.delayElapsed = h.delay;
    StartValues(h, c, target);
  }
  h.elapsed += dt;
  int cyclesEnded = 0;
  bool last = false;
  // A long frame can end several cycles. With duration 1, elapsed 0.9 and dt 0.25, one cycle ends
  // and 0.15 carries into the next.
  while (h.elapsed >= h.duration) {
    ++cyclesEnded;
    // NextCycle is not called for the last cycle, so completedLoops keeps the parity that
    // ApplyProgress needs for a yoyo's end.
    last = h.loops >= 0 && h.completedLoops + 1 >= h.loops;
    if (last) {
      h.elapsed = h.duration;
      break;
    }
    h.elapsed -= h.duration;
    NextCycle(h);
    // A zero-length endless cycle would never end the loop: one per update.
    if (h.duration <= 0) break;
  }
  // The value is written once per update, after the cycles are counted, so the callbacks below see
  // the final value of this frame.
  ApplyProgress(h, slot, target, h.duration > 0 ? h.elapsed / h.duration : 1.0f);
  if (h.hasOnUpdate && !Fire(c.onUpdate, slot, generation)) return;
  // Each cycle that ended gets its own call, unless one of the calls ends the tween.
  for (int i = 0; h.hasOnStepComplete && i < cyclesEnded; ++i) {
    if (!Fire(c.onStepComplete, slot, generation)) return;
  }
  if (!last) return;
  h.completedLoops = h.loops;
  // A step stays alive after its end, with its callback in place, because a looping sequence will
  // rewind and play it again.
  if (h.nested) {
    h.finished = true;
    Fire(c.onComplete, slot, generation);
    return;
  }
  // Taken out first: ending the record must not destroy the callback while it runs.
  std::function<void()> done = std::move(c.onComplete);
  KillSlot(slot);
  if (done) {
    CallbackScope scope(*this);
    done();
  }
}

// The common frame of a running tween: no delay to finish, no cycle ending,
// no start value to take. Everything else goes through StepTween.
bool TweenSystem::FastStep(TweenHot& h, uint32_t slot, uint32_t generation, float dt) {
  if (h.kind != TweenKind::Tween) return false;
  Object* target = nullptr;
  if (h.hasTarget && (target = h.target.GetObject()) == nullptr) return false;
  if (h.hasLink && h.link.GetObject() == nullptr) return false;
  if (!h.started) {
    if (h.delayElapsed + dt >= h.delay) return false;
    h.delayElapsed += dt;
    return true;
  }
  const float elapsed = h.elapsed + dt;
  if (elapsed >= h.duration) return false;
  h.elapsed = elapsed;
  ApplyProgress(h, slot, target, elapsed / h.duration);
  if (h.hasOnUpdate) Fire(ColdOf(slot).onUpdate, slot, generation);
  return true;
}

void TweenSystem::LayOutSteps(TweenCold& c) {
  // Steps lie end to end. A child takes its delay plus all its cycles: delay 0.5, duration 1 and 2
  // loops make 2.5. An endless child counts as one cycle, and a child that has ended takes no
  // time.
  float t = 0;
  for (SequenceStep& s : c.steps) {
    s.start = t;
    if (s.type == SequenceStep::Type::Tween) {
      if (const TweenHot* child = Find(s.child)) {
        s.length = child->delay + child->duration * static_cast<float>(std::max(1, child->loops));
      } else {
        s.length = 0;
      }
    }
    t += s.length;
  }
  c.body = t;
}

void TweenSystem::RewindSteps(TweenCold& c) {
  c.nextStep = 0;
  for (SequenceStep& s : c.steps) {
    s.played = 0;
    if (s.type != SequenceStep::Type::Tween) continue;
    TweenHot* child = Find(s.child);
    // A child that has not started has no saved start value to go back to.
    if (child == nullptr || !child->started) continue;
    TweenCold& cc = ColdOf(s.child.slot);
    child->finished = false;
    child->completedLoops = 0;
    child->elapsed = 0;
    child->delayElapsed = 0;
    child->from = cc.rewindFrom;
    child->to = cc.rewindTo;
    Object* target = nullptr;
    if (!TargetsGone(*child, target)) ApplyValue(*child, s.child.slot, target, child->from);
  }
}

// Plays the steps due up to cycleTime, counted from the start of the cycle with the delay
// included. nextStep persists between frames, so finished steps are not visited again. Returns
// false if the sequence itself ended during a callback.
bool TweenSystem::RunSteps(uint32_t slot, uint32_t generation, float cycleTime) {
  TweenHot& h = Hot(slot);
  TweenCold& c = ColdOf(slot);
  const float bodyTime = cycleTime - h.delay;
  if (bodyTime < 0) return true;
  while (c.nextStep < c.steps.size()) {
    SequenceStep& s = c.steps[c.nextStep];
    // A step that starts exactly at bodyTime still runs, so a callback at the very end of the body
    // fires when the cycle completes.
    if (s.start > bodyTime) break;
    switch (s.type) {
      case SequenceStep::Type::Interval:
        if (bodyTime < s.start + s.length) return true;
        break;
      case SequenceStep::Type::Callback: {
        // Moved on before the call, so that a callback which completes this sequence does not run
        // the same step again.
        ++c.nextStep;
        std::function<void()> fn = s.callback;  // a copy: the callback may change the sequence
        if (!Fire(fn, slot, generation)) return false;
        continue;
      }
      case SequenceStep::Type::Tween: {
        const float length = s.length;
        const TweenId child = s.child;
        const float local = std::min(bodyTime - s.start, length);
        // The child gets only the time it has not had yet. With start 1, length 0.5 and 0.4
        // already played, a body time of 1.7 gives local 0.5 and dt 0.1.
        const float dt = local - s.played;
        s.played = local;
        // The child's callbacks may append to this sequence: `s` is not used after this.
        if (Find(child) != nullptr) {
          StepTween(child.slot, child.generation, dt);
          if (!Alive(slot, generation)) return false;
        }
        if (local < length) return true;
        break;
      }
    }
    ++c.nextStep;
  }
  return true;
}

void TweenSystem::StepSequence(uint32_t slot, uint32_t generation, float dt) {
  TweenHot& h = Hot(slot);
  TweenCold& c = ColdOf(slot);
  Object* target = nullptr;
  if (TargetsGone(h, target)) {
    KillSlot(slot);
    return;
  }
  if (!h.started) {
    h.started = true;
    // Lengths are measured at the first step, after the children's delays, durations and loops
    // have been set.
    LayOutSteps(c);
  }
  // The delay of a sequence is a leading wait inside every cycle.
  const float cycle = h.delay + c.body;
  float remaining = dt;
  while (true) {
    // Time past the end of a cycle carries over: with a cycle of 2, elapsed 1.9 and dt 0.3, the
    // steps first run to 2, then the rewound sequence runs to 0.2.
    const float target = h.elapsed + remaining;
    if (target < cycle) {
      if (!RunSteps(slot, generation, target)) return;
      h.elapsed = target;
      break;
    }
    if (!RunSteps(slot, generation, cycle)) return;
    remaining = target - cycle;
    h.completedLoops++;
    const bool last = h.loops >= 0 && h.completedLoops >= h.loops;
    if (!Fire(c.onUpdate, slot, generation)) return;
    if (!Fire(c.onStepComplete, slot, generation)) return;
    if (last) {
      std::function<void()> done = std::move(c.onComplete);
      // Killed before the completion callback runs, so the callback sees the sequence as no longer
      // active.
      KillSlot(slot);
      if (done) {
        CallbackScope scope(*this);
        done();
      }
      return;
    }
    h.elapsed = 0;
    RewindSteps(c);
    if (cycle <= 0) return;  // a zero-length endless sequence: one cycle per update
  }
  if (h.hasOnUpdate) Fire(c.onUpdate, slot, generation);
}

// ---- pass ---------------------------------------------------------------

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
  const int64_t frame = Time::frameCount();
  lastPassFrame_ = frame;
  {
    // Held for the whole pass, so a slot freed by one callback cannot be reused while the loop
    // still holds references and entries.
    CallbackScope scope(*this);
    const size_t count = active_.size();  // tweens started by callbacks run from the next pass
    for (size_t i = 0; i < count; ++i) {
      FetchAhead(i, count);
      // A copy, since a callback that creates tweens may reallocate active_.
      const Entry e = active_[i];
      TweenHot& h = Hot(e.slot);
      if (h.generation != e.generation || h.state != TweenState::Alive || h.nested) {
        needsCompact_ = true;
        continue;
      }
      // Skipped before the mark below is touched; a paused tween resumed in a later frame takes
      // that frame's full delta, as the frame numbers then differ.
      if (h.paused) continue;
      float dt = h.unscaled ? unscaledDelta : scaledDelta;
      if (h.zeroDeltaFrame >= 0) {
        if (h.zeroDeltaFrame == frame) dt = 0;
        h.zeroDeltaFrame = -1;
      }
      // An ordinary frame ends here; false means that nothing was changed and the full step has to
      // run.
      if (FastStep(h, e.slot, e.generation, dt)) continue;
      if (h.kind == TweenKind::Sequence) {
        StepSequence(e.slot, e.generation, dt);
      } else {
        StepTween(e.slot, e.generation, dt);
      }
    }
    RunTimers(unscaledDelta);
  }
  // Has to follow the closing of the scope, because Compact does nothing while depth_ is above
  // zero.
  Compact();
}

void TweenSystem::FetchAhead(size_t i, size_t count) {
  // Three stages, each a few tweens behind the last: the record, then the
  // handles of its target and its link (read from the fetched record), then
  // the target and the link themselves, both of which each frame reads.
  constexpr size_t kRecordAhead = 12;
  constexpr size_t kHandleAhead = 8;
  constexpr size_t kTargetAhead = 4;
  // The three distances let each stage read what the stage before has already fetched; the bounds
  // keep the look-ahead inside this pass.
  if (i + kRecordAhead < count) PrefetchLines(&Hot(active_[i + kRecordAhead].slot), 2);
  if (i + kHandleAhead < count) {
    const TweenHot& h = Hot(active_[i + kHandleAhead].slot);
    PrefetchHandle(h.target);
    PrefetchHandle(h.link);
  }
  if (i + kTargetAhead < count) {
    const TweenHot& h = Hot(active_[i + kTargetAhead].slot);
    PrefetchTarget(h.target, 3);
    PrefetchTarget(h.link, 1);
  }
}

void TweenSystem::RunTimers(float unscaledDelta) {
  if (timers_.empty()) return;
  const int64_t frame = Time::frameCount();
  // Timers added by a callback lie beyond this count and first run in the next pass.
  const size_t count = timers_.size();
  bool anyDone = false;
  for (size_t i = 0; i < count; ++i) {
    Timer& t = timers_[i];
    // A timer made earlier in this frame is spared this delta, which had passed before it existed.
    if (t.zeroDeltaFrame != frame) t.remainingMs -= static_cast<double>(unscaledDelta) * 1000.0;
    t.zeroDeltaFrame = -1;
    // A millionth of a millisecond absorbs float steps such as 1/60 s.
    if (t.remainingMs > 1e-6) continue;
    t.done = true;
    anyDone = true;
    std::function<void()> fn = std::move(t.fn);
    if (fn) fn();  // may add timers (and move the vector): `t` is not used after this
  }
  // Finished timers are removed together after the loop, so indices stay valid while callbacks
  // run.
  if (anyDone) {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.done; }),
        timers_.end());
  }
}

void TweenSystem::Compact() {
  if (!needsCompact_ || depth_ > 0) return;
  needsCompact_ = false;
  // Moves the living entries forward in place and keeps their order, so two tweens on the same
  // property go on writing in the same sequence.
  size_t out = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    const TweenHot& h = Hot(e.slot);
    if (h.generation == e.generation && h.state == TweenState::Alive && !h.nested)
      active_[out++] = e;
  }
  active_.resize(out);
}

// ---- ending -------------------------------------------------------------

void TweenSystem::KillSlot(uint32_t slot) {
  TweenHot& h = Hot(slot);
  if (h.state != TweenState::Alive) return;
  h.state = TweenState::Dead;
  // Makes every handle to this tween stale at once, while the callbacks stay in the cold part
  // until FlushGraveyard.
  ++h.generation;
  // Done here and not at the flush, so the count matches the tweens still alive.
  if (h.hasTarget) --tweensOn_[h.target.slot];
  needsCompact_ = true;
  graveyard_.push_back(slot);
  if (h.kind == TweenKind::Sequence) {
    for (const SequenceStep& s : ColdOf(slot).steps) {
      if (s.type == SequenceStep::Type::Tween && Find(s.child) != nullptr) KillSlot(s.child.slot);
    }
  }
  if (depth_ == 0) FlushGraveyard();
}

void TweenSystem::FlushGraveyard() {
  for (size_t i = 0; i < graveyard_.size(); ++i) {
    const uint32_t slot = graveyard_[i];
    TweenCold& c = ColdOf(slot);
    // NewRecord resets only the hot part, so the cold part must be emptied before the slot returns
    // to free_. This also releases whatever the callbacks captured.
    c.onComplete = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.getFloat = nullptr;
    c.setFloat = nullptr;
    c.getVec2 = nullptr;
    c.setVec2 = nullptr;
    c.getVec3 = nullptr;
    c.setVec3 = nullptr;
    c.steps.clear();
    c.nextStep = 0;
    c.body = 0;
    Hot(slot).state = TweenState::Free;
    free_.push_back(slot);
  }
  graveyard_.clear();
}

void TweenSystem::Kill(TweenId id) {
  TweenHot* h = Find(id);
  // A step belongs to its sequence and cannot be ended on its own.
  if (h == nullptr || h->nested) return;
  KillSlot(id.slot);
}

void TweenSystem::Complete(TweenId id) {
  TweenHot* found = Find(id);
  if (found == nullptr || found->nested || found->loops < 0) return;
  TweenHot& h = *found;
  TweenCold& c = ColdOf(id.slot);
  // Delays the flush until the end of this function, so `h` and `c` are not recycled while the
  // callbacks run.
  CallbackScope scope(*this);
  if (h.kind == TweenKind::Sequence) {
    if (!h.started) {
      h.started = true;
      LayOutSteps(c);
    }
    // Plays what is left of the current cycle, so callbacks not yet reached still fire in order;
    // further loops are not played.
    if (!RunSteps(id.slot, id.generation, h.delay + c.body)) return;
  } else {
    Object* target = nullptr;
    if (TargetsGone(h, target)) {
      KillSlot(id.slot);
      return;
    }
    if (!h.started) {
      // The rest of the delay is skipped, but the start value must still be read, since relative
      // and incremental ends depend on it.
      h.delayElapsed = h.delay;
      StartValues(h, c, target);
    }
    while (h.completedLoops + 1 < h.loops) NextCycle(h);
    h.elapsed = h.duration;
    ApplyProgress(h, id.slot, target, 1.0f);
  }
  if (!Fire(c.onUpdate, id.slot, id.generation)) return;
  if (!Fire(c.onStepComplete, id.slot, id.generation)) return;
  std::function<void()> done = std::move(c.onComplete);
  KillSlot(id.slot);
  if (done) done();
}

int TweenSystem::CompleteAll(const Object* target) {
  return ForEachOn(target, Ending::Complete);
}

int TweenSystem::KillAll(const Object* target, bool complete) {
  return ForEachOn(target, complete ? Ending::CompleteThenKill : Ending::Kill);
}

int TweenSystem::ForEachOn(const Object* target, Ending ending) {
  if (target == nullptr) return 0;
  RefBase ref;
  ref.SetObject(target);
  // Avoids walking active_ for an object that has no living tweens.
  if (ref.slot >= tweensOn_.size() || tweensOn_[ref.slot] == 0) return 0;
  int n = 0;
  // Tweens that callbacks start on the same object are not included, so a callback that starts a
  // new one cannot keep the loop going.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = active_[i];
    // The slot kept in the entry rules out most tweens without touching their records; the full
    // reference is compared below.
    if (e.targetSlot != ref.slot) continue;
    const TweenHot& h = Hot(e.slot);
    if (h.generation != e.generation || h.state != TweenState::Alive || h.nested) continue;
    if (!h.hasTarget || !(h.target == ref)) continue;
    // Counts matching tweens, including endless ones that CompleteAll leaves running.
    ++n;
    const TweenId id{e.slot, e.generation};
    if (ending != Ending::Kill) Complete(id);
    // An endless tween cannot complete: CompleteAll leaves it running, KillAll ends it.
    if (ending != Ending::Complete && Find(id) != nullptr) KillSlot(e.slot);
  }
  return n;
}

// ---- sequences ----------------------------------------------------------

void TweenSystem::Append(TweenId sequence, TweenId tween) {
  TweenHot* seq = Find(sequence);
  TweenHot* child = Find(tween);
  // Only a plain tween that is not yet a step can be added, so sequences do not nest and a tween
  // has at most one owner.
  if (seq == nullptr || child == nullptr || seq->kind != TweenKind::Sequence || child->nested ||
      sequence.slot == tween.slot || child->kind != TweenKind::Tween) {
    return;
  }
  // From now on Advance skips the tween and RunSteps drives it; its old entry in active_ goes at
  // the next Compact.
  child->nested = true;
  needsCompact_ = true;
  SequenceStep step;
  step.type = SequenceStep::Type::Tween;
  step.child = tween;
  ColdOf(sequence.slot).steps.push_back(std::move(step));
}

void TweenSystem::AppendInterval(TweenId sequence, float seconds) {
  TweenHot* seq = Find(sequence);
  if (seq == nullptr || seq->kind != TweenKind::Sequence) return;
  SequenceStep step;
  step.type = SequenceStep::Type::Interval;
  // A negative wait would place the following steps before this one.
  step.length = std::max(0.0f, seconds);
  ColdOf(sequence.slot).steps.push_back(std::move(step));
}

void TweenSystem::AppendCallback(TweenId sequence, std::function<void()> fn) {
  TweenHot* seq = Find(sequence);
  if (seq == nullptr || seq->kind != TweenKind::Sequence) return;
  SequenceStep step;
  step.type = SequenceStep::Type::Callback;
  step.callback = std::move(fn);
  ColdOf(sequence.slot).steps.push_back(std::move(step));
}

TweenSystem& InstallTweens(Engine& engine) {
  RegisterTweenTypes();
  if (TweenSystem* existing = engine.System<TweenSystem>()) return *existing;
  return engine.AddSystem(std::make_unique<TweenSystem>());
}

TweenSystem* EnsureTweenSystem() {
  if (TweenSystem* s = FindSystem<TweenSystem>()) return s;
  return Engine::Exists() ? &InstallTweens(Engine::Current()) : nullptr;
}

}  // namespace swell
