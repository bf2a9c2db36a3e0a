#pragma once
// What the UI system's walks need of one object, found in one pass over its
// components: its RectTransform, whether it masks, its graphic (an object
// carries at most one graphic, as in the usual engine) and whether it is a
// button or toggle (drawn with round corners and a pressed look).
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace swell {

struct UiNode {
  RectTransform* rect = nullptr;
  const RectMask2D* mask = nullptr;  // enabled masks only
  Graphic* graphic = nullptr;
  bool control = false;

  explicit UiNode(const GameObject& go) {
    const TypeInfo& transformType = TypeOf<Transform>();
    const TypeInfo& rectType = TypeOf<RectTransform>();
    const TypeInfo& maskType = TypeOf<RectMask2D>();
    for (const auto& owned : go.components()) {
      Component* c = owned.get();
      const TypeInfo* type = &c->Type();
      if (type == &transformType && type->registered) continue;
      if (type == &rectType && type->registered) {
        rect = static_cast<RectTransform*>(c);
        continue;
      }
      if (type == &maskType && type->registered) {
        if (static_cast<RectMask2D*>(c)->enabled()) mask = static_cast<RectMask2D*>(c);
        continue;
      }
      if (!type->registered) {  // not described to the registry: ask the compiler
        if (rect == nullptr) rect = dynamic_cast<RectTransform*>(c);
        if (auto* m = dynamic_cast<RectMask2D*>(c); m != nullptr && m->enabled()) mask = m;
      }
      if (graphic == nullptr) graphic = ComponentAs<Graphic>(c);
      if (!control)
        control = ComponentAs<Button>(c) != nullptr || ComponentAs<Toggle>(c) != nullptr;
    }
  }
};

// Screen bounds of a local rectangle, from the transform's matrix.
inline Rect ScreenBounds(const Transform& t, const Rect& r) {
  const Mat4& m = t.localToWorldMatrix();
  const Vec2 origin = Vec2(m * Vec4(r.x, r.y, 0, 1));
  const Vec2 ax = Vec2(m[0]) * r.width;
  const Vec2 ay = Vec2(m[1]) * r.height;
  const Vec2 lo = origin + glm::min(ax, Vec2(0)) + glm::min(ay, Vec2(0));
  const Vec2 hi = origin + glm::max(ax, Vec2(0)) + glm::max(ay, Vec2(0));
  return Rect::MinMax(lo, hi);
}

}  // namespace swell
