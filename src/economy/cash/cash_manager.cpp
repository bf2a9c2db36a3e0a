/*
 * Moves money in the ledger and flies pooled icons to illustrate it, keeping the two apart so that
 * a missing icon never changes the sum. Incoming effects pass through Launch and are credited by a
 * delayed call; outgoing ones are paid first and then pass through LaunchLost. A burst stores its
 * shared data in a slot of bursts_, and its scheduled spawns refer to that slot by index until the
 * last one has run. Icons go back to their pool when their flight time is over.
 */
#include "economy/cash/cash_manager.h"

#include <algorithm>

#include "economy/money/money_credit.h"
#include "economy/money/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace swell {

namespace {

// Divides rounding up, so a remainder gets its own icon: 250 at 100 per icon gives 349 / 100 = 3.
// The sum is 64-bit because a value near the 32-bit limit would overflow. The split must be at
// least 1, which IconSplit ensures.
int IconCount(int32_t value, int64_t split) {
  if (value <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(value) + split - 1) / split);
}

// The icon's anchored position tweened to `end` (the callbacks hold the icon weakly).
void FlyTo(RectTransform& rect, Vec2 end, float seconds, Ref<PoolableBehaviour> releaseAtEnd) {
  Tweens::KillAll(rect);  // an icon given back mid-flight may still be moving
  Ref<RectTransform> r(&rect);
  // The tween starts from the anchored position the icon has now, so callers must place the icon
  // before calling.
  TweenHandle flight = Tweens::AnchorPos(
      rect,
      [r] {
        return r ? r->anchoredPosition() : Vec2{0, 0};
      },
      [r](Vec2 v) {
        if (r) r->SetAnchoredPosition(v);
      },
      end, seconds);
  // Set for outgoing icons only. Incoming ones pass nullptr because the delayed call in GetCash2D
  // releases them, and a second release here would return the same icon twice.
  if (releaseAtEnd) {
    flight.OnComplete([releaseAtEnd] {
      PoolableBehaviour* icon = releaseAtEnd.Get();
      if (icon == nullptr) return;
      if (ObjectPool* pool = icon->Pool()) pool->Release(icon);
    });
  }
}

}  // namespace

// The second candidate is the value divided by the icon limit, rounded up. A value of 1000 with
// split 1 gives 1099 / 100 = 10, so 100 icons of 10; a value of 250 with split 100 needs only 3
// per icon to stay under the limit and keeps 100. A split below 1 counts as 1.
int64_t IconSplit(int32_t value, int32_t split) {
  const int64_t perIcon = std::max<int64_t>(1, split);
  if (value <= 0) return perIcon;
  const int64_t capped = (static_cast<int64_t>(value) + CashManager::MAX_ICONS_PER_BURST - 1) /
                         CashManager::MAX_ICONS_PER_BURST;
  return std::max(perIcon, capped);
}

// Empty fields are reported but do not stop the manager, since credits and payments work without
// icons.
void CashManager::Start() {
  if (!originalCash) {
    Log::Error("CashManager on '" + gameObject().name() +
               "': the field originalCash (the icon template) is empty; no icon will show.");
  }
  if (!moneyViewAnchor) {
    Log::Error("CashManager on '" + gameObject().name() +
               "': the field moneyViewAnchor is empty; icons have nowhere to fly.");
  }
  ReadyPool();
  if (preloadIcons > 0 && originalCash) {
    pool_->Preload(preloadIcons, 0);
    // Launched icons become children of the anchor, so room for the preloaded ones is reserved now
    // rather than during play.
    if (moneyViewAnchor)
      moneyViewAnchor->ReserveChildren(moneyViewAnchor->childCount() + preloadIcons);
  }
}

// Sets the template on first need, so a launch before Start, or a template assigned after it,
// still works. Once the pool has an original, assigning another originalCash has no effect here.
ObjectPool& CashManager::ReadyPool() {
  if (pool_->original() == nullptr && originalCash) pool_->SetOriginal(originalCash.Get());
  return *pool_;
}

Vec2 CashManager::ToScreenPoint(Vec3 position) {
  // The lookup is repeated whenever the reference is empty, so a camera that appears later is
  // picked up.
  if (!mainCam) mainCam = Camera::main();
  if (Camera* camera = mainCam.Get()) {
    const Vec3 screen = camera->WorldToScreenPoint(position);
    return {screen.x, screen.y};
  }
  // Warned once per manager, as this can run for every coin.
  if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    Log::Warning("CashManager: the scene has no camera; icons start on the money display.");
  }
  // The anchor lies on the canvas, where world units are screen pixels, so its position needs no
  // projection.
  if (Transform* anchor = moneyViewAnchor.Get())
    return {anchor->position().x, anchor->position().y};
  return {0, 0};
}

void CashManager::GetCash(int32_t value) {
  CreditTemporaryMoney(value);
}

void CashManager::GetCash(Vec3 position) {
  GetCash(1, position);
}

void CashManager::GetCash(int32_t value, Vec3 position) {
  GetCash2D(value, ToScreenPoint(position));
}

// The icon flies for duration and the credit waits equally long, so at normal time scale the money
// arrives with the icon. The credit does not depend on the icon: without a template Launch returns
// nullptr and the value still counts.
void CashManager::GetCash2D(int32_t value, Vec2 screenPosition) {
  Ref<PoolableBehaviour> icon(Launch(screenPosition, {0, 0}, duration));
  // Not tied to the manager: money already in flight arrives even if the scene ends.
  Tweens::DelayedCall(
      duration,
      [icon, value] {
        CreditTemporaryMoney(value);
        PoolableBehaviour* i = icon.Get();
        if (i == nullptr) return;
        if (ObjectPool* pool = i->Pool()) pool->Release(i);
      },
      /*unscaled=*/true);
}

void CashManager::GetCashes(int32_t value, int32_t split, Vec3 position, Vec2 range, float delay,
                            float delayRange, bool save) {
  GetCashes2D(value, split, ToScreenPoint(position), range, delay, delayRange, save);
}

// The icons are only for show and carry a value of 0; the whole sum is credited once by the call
// at the end. That split keeps rounding and the icon limit from affecting the money.
void CashManager::GetCashes2D(int32_t value, int32_t split, Vec2 screenPosition, Vec2 range,
                              float delay, float delayRange, bool save) {
  const int64_t perIcon = IconSplit(value, split);
  const int icons = IconCount(value, perIcon);
  if (icons > 0) {
    const uint32_t burst = OpenBurst(screenPosition, range, 0, icons);
    Ref<CashManager> self(this);
    for (int i = 0; i < icons; ++i) {
      // Drawn separately for each icon: a delay of 0.5 with a delayRange of 0.2 starts them
      // between 0.3 and 0.7 seconds.
      const float at = Random::Range(delay - delayRange, delay + delayRange);
      Tweens::DelayedCall(
          at,
          [self, burst] {
            if (self) self->SpawnFromBurst(burst, false);
          },
          /*unscaled=*/true)
          .SetLink(gameObject());
    }
  }
  // Stands outside the icon test, so a value of zero or less, which shows no icons, still reaches
  // the credit and the requested commit.
  Tweens::DelayedCall(
      delay,
      [value, save] {
        CreditTemporaryMoney(value);
        if (save) MoneyManager::ApplyAndSave();
      },
      /*unscaled=*/true)
      .SetLink(gameObject());
}

void CashManager::LostCashes(int32_t value, int32_t split, Vec3 position, float seconds,
                             bool save) {
  LostCashes2D(value, split, ToScreenPoint(position), seconds, save);
}

// Payment and commit come before any icon is scheduled, so losing the manager midway cuts short
// only the show.
void CashManager::LostCashes2D(int32_t value, int32_t split, Vec2 screenPosition, float seconds,
                               bool save) {
  MoneyManager::ForcedPay(value);
  TraceEvent("money.pay").Int("value", value);
  if (save) MoneyManager::ApplyAndSave();
  const int64_t perIcon = IconSplit(value, split);
  const int icons = IconCount(value, perIcon);
  if (icons == 0) return;
  const uint32_t burst = OpenBurst(screenPosition, {0, 0}, seconds, icons);
  const float largest = static_cast<float>(std::max<int32_t>(1, value));
  Ref<CashManager> self(this);
  // The icon for the whole value leaves last, after `seconds`; smaller remainders earlier.
  for (int64_t r = value; r > 0; r -= perIcon) {
    Tweens::DelayedCall(
        seconds * static_cast<float>(r) / largest,
        [self, burst] {
          if (self) self->SpawnFromBurst(burst, true);
        },
        /*unscaled=*/true)
        .SetLink(gameObject());
  }
}

// Reuses a finished slot before growing the vector. Callers keep the index, not a pointer, because
// push_back may move the elements. The icon count must be above zero, since only the countdown in
// SpawnFromBurst frees a slot.
uint32_t CashManager::OpenBurst(Vec2 point, Vec2 range, float seconds, int icons) {
  const Burst burst{point, range, seconds, icons};
  if (!freeBursts_.empty()) {
    const uint32_t index = freeBursts_.back();
    freeBursts_.pop_back();
    bursts_[index] = burst;
    return index;
  }
  bursts_.push_back(burst);
  return static_cast<uint32_t>(bursts_.size() - 1);
}

void CashManager::SpawnFromBurst(uint32_t index, bool outgoing) {
  // Copied because the next line may free the slot, after which another burst can overwrite it.
  const Burst burst = bursts_[index];
  if (--bursts_[index].pending == 0) freeBursts_.push_back(index);
  if (outgoing) {
    LaunchLost(burst.point, burst.duration);
    return;
  }
  // The offset is drawn per icon within plus or minus range, in screen pixels. The 0 passed below
  // avoids a second credit on top of the one scheduled by GetCashes2D.
  const float x = Random::Range(-burst.range.x, burst.range.x);
  const float y = Random::Range(-burst.range.y, burst.range.y);
  GetCash2D(0, burst.point + Vec2{x, y});
}

PoolableBehaviour* CashManager::Launch(Vec2 screenPoint, Vec2 end, float seconds) {
  auto* icon = ReadyPool().Create<PoolableBehaviour>();
  if (icon == nullptr) return nullptr;
  Transform& t = icon->transform();
  // Parent first, then position and scale: keeping the world position while reparenting may change
  // the local scale, which is then reset to 1. The flight starts last because it reads the
  // position set here.
  t.SetParent(moneyViewAnchor.Get(), /*worldPositionStays=*/true);
  t.SetPosition({screenPoint.x, screenPoint.y, 0});
  t.SetLocalScale({1, 1, 1});
  if (auto* rect = icon->GetComponent<RectTransform>()) FlyTo(*rect, end, seconds, nullptr);
  return icon;
}

// The reverse of Launch: the icon starts at the anchored origin under the display and flies to the
// screen point.
void CashManager::LaunchLost(Vec2 screenPosition, float seconds) {
  auto* icon = ReadyPool().Create<PoolableBehaviour>();
  if (icon == nullptr) return;
  Transform& t = icon->transform();
  Transform* anchor = moneyViewAnchor.Get();
  t.SetParent(anchor, /*worldPositionStays=*/true);
  t.SetLocalScale({1, 1, 1});
  auto* rect = icon->GetComponent<RectTransform>();
  // Without a RectTransform there is no flight whose end would release the icon, so it goes back
  // to the pool at once.
  if (rect == nullptr) {
    if (ObjectPool* pool = icon->Pool()) pool->Release(icon);
    return;
  }
  rect->SetAnchoredPosition({0, 0});
  const Vec3 world{screenPosition.x, screenPosition.y, 0};
  // The flight target is relative to the parent, so the screen point is converted from canvas
  // world units into the anchor's local space.
  const Vec3 local = anchor != nullptr ? anchor->InverseTransformPoint(world) : world;
  FlyTo(*rect, {local.x, local.y}, seconds, Ref<PoolableBehaviour>(icon));
}

void CashManager::Describe(TypeBuilder<CashManager>& t) {
  // The cast in the Op below selects the plain credit among the GetCash overloads.
  t.Field("originalCash", &CashManager::originalCash)
      .Field("moneyViewAnchor", &CashManager::moneyViewAnchor)
      .Field("duration", &CashManager::duration)
      .Field("mainCam", &CashManager::mainCam)
      .Field("preloadIcons", &CashManager::preloadIcons)
      .Op("GetCash", static_cast<void (CashManager::*)(int32_t)>(&CashManager::GetCash));
}

}  // namespace swell
