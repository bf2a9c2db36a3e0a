#pragma once
// The cash icons that fly between a point of the play and the money display.
// One per scene (CashManager::Instance()). It owns a pool of icons and offers
// four effects: a plain credit without an icon, one icon flying in (its value
// credited to the temporary money on arrival), a burst flying in (the whole
// value credited after a delay, then committed when asked) and a burst flying
// out (paid at once). Screen points are pixels from the bottom-left; the
// icons are placed on a canvas, whose world units are screen pixels.
//
// Timing is real time (the time scale does not stretch it); the flights
// themselves are game-time tweens. The calls a burst schedules belong to the
// manager's object: when it is destroyed (with its scene) before they are
// due they are dropped, the burst's credit included. A single icon's credit
// is not tied to anything and still arrives.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/pool/object_pool.h"
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/core/math.h"
#include "platform/render/scene_components.h"

namespace swell {

template <class T>
class TypeBuilder;

class CashManager : public SingletonBehaviour<CashManager> {
 public:
  // One burst shows at most this many icons (a bigger value still counts in full).
  static constexpr int MAX_ICONS_PER_BURST = 100;

  Ref<PoolableBehaviour> originalCash;
  Ref<Transform> moneyViewAnchor;
  float duration = 0.5f;
  Ref<Camera> mainCam;
  // Icons made asleep before the first frame, so that a race's coins take
  // icons from the pool instead of copying new ones mid-race.
  int preloadIcons = 0;

  void Start() override;

  // Adds `value` to the temporary money at once, without an icon.
  void GetCash(int32_t value);
  // One icon worth 1 from a point of the world.
  void GetCash(Vec3 position);
  void GetCash(int32_t value, Vec3 position);
  void GetCash2D(int32_t value, Vec2 screenPosition);
  void GetCashes(int32_t value, int32_t split, Vec3 position, Vec2 range, float delay,
                 float delayRange, bool save);
  // ceil(value / split) icons around the point, each after a delay drawn from
  // [delay - delayRange, delay + delayRange]; the whole value after `delay`.
  void GetCashes2D(int32_t value, int32_t split, Vec2 screenPosition, Vec2 range, float delay,
                   float delayRange, bool save);
  void LostCashes(int32_t value, int32_t split, Vec3 position, float duration, bool save);
  // Pays at once, then icons leave the display for the point over `duration`.
  void LostCashes2D(int32_t value, int32_t split, Vec2 screenPosition, float duration, bool save);

  // A world point on the screen, through the scene's main camera.
  Vec2 ToScreenPoint(Vec3 position);
  ObjectPool& pool() { return *pool_; }

  static void Describe(TypeBuilder<CashManager>& t);

 private:
  // What the icons of one burst share while its spawns are pending.
  struct Burst {
    Vec2 point{0, 0};
    Vec2 range{0, 0};
    float duration = 0;
    int pending = 0;
  };
  uint32_t OpenBurst(Vec2 point, Vec2 range, float duration, int icons);
  void SpawnFromBurst(uint32_t burst, bool outgoing);
  // Takes an icon, puts it on the anchor's canvas at `screenPoint` and starts
  // its flight to `end` (anchored position). nullptr without a template.
  PoolableBehaviour* Launch(Vec2 screenPoint, Vec2 end, float seconds);
  void LaunchLost(Vec2 screenPosition, float seconds);
  ObjectPool& ReadyPool();

  std::unique_ptr<ObjectPool> pool_ = std::make_unique<ObjectPool>();
  std::vector<Burst> bursts_;
  std::vector<uint32_t> freeBursts_;
  bool warnedNoCamera_ = false;
};

// The money per icon of a burst: `split`, at least 1, and large enough that
// `value` needs no more than MAX_ICONS_PER_BURST icons.
int64_t IconSplit(int32_t value, int32_t split);

}  // namespace swell
