/*
 * Draws an image as a single solid quad, multiplied by the sprite's colour and textured with its
 * picture when a sprite is set.
 */
#include "platform/ui/image.h"

#include "platform/core/game_object.h"
#include "platform/core/registration.h"

namespace swell {

void Image::AppendQuads(std::vector<UiQuad>& out, const Rect& screenRect, const Rect& clip,
                        float scale) const {
  UiQuad& q = out.emplace_back();
  q.kind = UiQuadKind::Solid;
  q.rect = screenRect;
  q.clip = clip;
  q.color = color_;
  // A negative radius is a marker for default rounding, so it passes through unscaled.
  q.cornerRadius = cornerRadius_ > 0 ? cornerRadius_ * scale : cornerRadius_;
  if (const Sprite* s = sprite_.Get()) {
    q.color *= s->color;
    q.texture = s->image;
  }
  q.sourceId = InstanceId();
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_).Field("cornerRadius", &Image::cornerRadius_);
}

}  // namespace swell
