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
  // Radius of the corners in local units; below 0 (the default) the image of a
  // button or toggle gets the standard rounding and any other image none.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float value) { cornerRadius_ = value; }

  void AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                   float scale) const override;

  static void Describe(TypeBuilder<Image>& t);

 private:
  Ref<Sprite> sprite_;
  float cornerRadius_ = -1;
};

}  // namespace swell
