#pragma once
// A flat or pictured rectangle: its colour times the sprite's colour, and the
// sprite's image when it has one.
#include "platform/core/object.h"
#include "platform/core/sprite.h"
#include "platform/ui/graphic.h"

namespace swell {

class Image : public Graphic {
 public:
  Sprite* sprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* value) { sprite_ = value; }

  void AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                   float scale) const override;

  static void Describe(TypeBuilder<Image>& t);

 private:
  Ref<Sprite> sprite_;
};

}  // namespace swell
