#pragma once
// The engine system that runs every tween, delayed call and real-time timer
// once per frame, in the tween phase (after Update). Game code uses the
// facades in tweens.h and timers.h; this header is for installing the system
// and for the layer's own files.
//
// Records live in fixed-size chunks that never move, so callbacks may start,
// kill or complete tweens while the pass runs. A tween created during a frame
// before the pass gets no time from that pass (it has not lived through the
// frame's delta); one created during or after the pass first runs next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_record.h"

namespace swell {

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  void OnPhase(FramePhase phase) override;
  // One pass: scaled tweens get `scaledDelta`, unscaled ones and timers `unscaledDelta`.
  void Advance(float scaledDelta, float unscaledDelta);

  TweenId CreateTween(TweenProperty property, const Object* target, Vec3 end, float duration);
  TweenId CreateSequence();
  TweenId CreateDelayedCall(float seconds, std::function<void()> fn, bool unscaled);
  void AddTimer(double milliseconds, std::function<void()> fn);

  // nullptr once the tween has ended.
  TweenHot* Find(TweenId id);
  TweenCold& ColdOf(uint32_t slot);

  void Kill(TweenId id);
  void Complete(TweenId id);
  void Append(TweenId sequence, TweenId tween);
  void AppendInterval(TweenId sequence, float seconds);
  void AppendCallback(TweenId sequence, std::function<void()> fn);

  // Every tween (not step of a sequence) whose target is `target`; endless
  // tweens survive CompleteAll but not KillAll.
  int CompleteAll(const Object* target);
  int KillAll(const Object* target, bool complete);

  size_t ActiveCount() const;
  size_t TimerCount() const { return timers_.size(); }

 private:
  struct Chunk;
  enum class Ending { Complete, Kill, CompleteThenKill };
  struct Entry {
    uint32_t slot;
    uint32_t generation;
    // The handle slot of the tween's target (0: none), so that a search for
    // the tweens on one object reads this list alone, not every record.
    uint32_t targetSlot = 0;
  };
  struct Timer {
    double remainingMs;
    int64_t zeroDeltaFrame;
    bool done;
    std::function<void()> fn;
  };
  // Bumps depth while callbacks may run; freed slots are recycled only at depth 0.
  struct CallbackScope {
    explicit CallbackScope(TweenSystem& s) : system(s) { ++system.depth_; }
    ~CallbackScope();
    TweenSystem& system;
  };

  TweenHot& Hot(uint32_t slot);
  TweenId NewRecord(TweenKind kind);
  int64_t ZeroDeltaFrameForNewRecord() const;
  bool Alive(uint32_t slot, uint32_t generation);

  bool FastStep(TweenHot& h, uint32_t slot, uint32_t generation, float dt);
  void StepTween(uint32_t slot, uint32_t generation, float dt);
  void StepSequence(uint32_t slot, uint32_t generation, float dt);
  // Plays the steps of a sequence up to `cycleTime`; false when the sequence died meanwhile.
  bool RunSteps(uint32_t slot, uint32_t generation, float cycleTime);
  void RewindSteps(TweenCold& cold);
  void LayOutSteps(TweenCold& cold);

  // `target` is the tween's resolved target (nullptr for accessor tweens without one).
  void StartValues(TweenHot& h, TweenCold& c, Object* target);
  Vec3 ReadValue(const TweenHot& h, TweenCold& c, Object* target);
  void ApplyValue(TweenHot& h, uint32_t slot, Object* target, Vec3 value);
  void ApplyProgress(TweenHot& h, uint32_t slot, Object* target, float cycleProgress);
  void NextCycle(TweenHot& h);
  // True when the target or the linked object is gone; resolves the target on the way.
  bool TargetsGone(const TweenHot& h, Object*& target) const;
  bool Fire(const std::function<void()>& fn, uint32_t slot, uint32_t generation);

  int ForEachOn(const Object* target, Ending ending);
  void KillSlot(uint32_t slot);
  void FlushGraveyard();
  void Compact();
  void RunTimers(float unscaledDelta);
  // Starts the fetches of what the pass will read for the tweens after the i-th.
  void FetchAhead(size_t i, size_t count);

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> graveyard_;
  std::vector<Entry> active_;
  // How many live tweens target each handle slot: most objects have none,
  // and a search for the tweens on such an object ends at once.
  std::vector<uint32_t> tweensOn_;
  std::vector<Timer> timers_;
  int depth_ = 0;
  int64_t lastPassFrame_ = -1;
  bool needsCompact_ = false;
  // The last Euler angles a rotation tween turned into a quaternion, and that
  // quaternion: pickups that started spinning together pass the same angles
  // in the same frame, so all but the first reuse it.
  Vec3 lastTurnDegrees_{0};
  Quat lastTurn_{1, 0, 0, 0};
  bool hasLastTurn_ = false;
  // Likewise the last world rotation set under a parent, that parent's world
  // rotation and the local rotation it gave: the pickups of a course mostly
  // hang under parents turned the same way.
  Quat lastParentTurn_{1, 0, 0, 0};
  Quat lastWorldTurn_{1, 0, 0, 0};
  Quat lastLocalTurn_{1, 0, 0, 0};
  bool hasLastLocalTurn_ = false;
};

// Adds the tween system to `engine` (once) and registers the tween enumerations.
TweenSystem& InstallTweens(Engine& engine);
// The system a new tween or timer goes to: the current engine's, installed
// there on first use (tweens need no set-up of their own); nullptr without an
// engine. Everything else finds it with FindSystem<TweenSystem>().
TweenSystem* EnsureTweenSystem();
// Editor names of Ease and LoopType, for fields that hold them.
void RegisterTweenTypes();

}  // namespace swell
