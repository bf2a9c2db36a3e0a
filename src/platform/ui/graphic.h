#pragma once
// Base of everything the UI draws: a colour, whether it catches the pointer,
// and the quads it adds to the draw list.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_quad.h"

namespace swell {

template <class T>
class TypeBuilder;

class Graphic : public Behaviour {
 public:
  Vec4 color() const { return color_; }
  void SetColor(Vec4 value) { color_ = value; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  RectTransform* rectTransform() const;

  // Adds this element's quads; `screenRect` is its screen bounds, `scale` the
  // factor from its local units to screen pixels.
  virtual void AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                           float scale) const = 0;

  static void Describe(TypeBuilder<Graphic>& t);

 protected:
  Vec4 color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
};

}  // namespace swell
