/*
 * Turns text quads into pictures through one raster cache, choosing for each the size to rasterise
 * at and the scale left over for drawing. Prepare goes through the same Of as the frame does, so a
 * label rasterised ahead is asked for later with the same text and style.
 */
#include "platform/frame/label_images.h"

#include <vector>

#include "platform/ui/ui_system.h"

namespace swell {

namespace {
TextColor ToTextColor(Vec4 c) {
  return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
          static_cast<uint8_t>(c.b * 255), static_cast<uint8_t>(c.a * 255)};
}

LineAlign LineAlignOf(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return LineAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return LineAlign::Right;
    default:
      return LineAlign::Left;
  }
}

TextStyle StyleOf(const UiQuad& q, float scale) {
  TextStyle style;
  // Adding 0.5 before the cast rounds to the nearest whole size: 15 at scale 1.5 is 22.5 and
  // becomes 23.
  style.size = static_cast<int>(q.fontSize * scale + 0.5f);
  style.bold = q.bold;
  style.color = ToTextColor(q.color);
  style.outline = static_cast<int>(q.outline * scale + 0.5f);
  if (style.outline > 0) style.outlineColor = ToTextColor(q.outlineColor);
  style.lineAlign = LineAlignOf(q.alignment);
  return style;
}
}  // namespace

LabelImages::LabelImages(const TextMeasure& measure, int largest)
    : cache_(measure), largest_(largest) {}

std::shared_ptr<const TextImage> LabelImages::Of(const UiQuad& q, float& drawScale) {
  drawScale = 1;
  if (q.kind == UiQuadKind::Solid || q.text.empty() || q.fontSize * q.textScale < 1) return nullptr;
  const bool rich = q.kind == UiQuadKind::RichText;
  auto raster = [&](float scale) {
    const TextStyle style = StyleOf(q, scale);
    return rich ? cache_.RichText(q.text, style) : cache_.Text(q.text, style);
  };
  // A label whose textScale animates keeps one picture while only drawScale changes: size 40 at
  // 1.5 is rasterised at 40 and drawn 1.5 times as large.
  if (q.textScale != 1 && q.fontSize >= 1) {
    auto image = raster(1);
    if (image->width <= largest_ && image->height <= largest_) {
      drawScale = q.textScale;
      return image;
    }
  }
  // Drawn at its own size: too large a picture at its raster size, or not scaled.
  return raster(q.textScale);
}

void LabelImages::Prepare(UiSystem& ui) {
  std::vector<UiQuad> quads;
  ui.BuildDrawList(quads);
  float scale = 1;
  // The returned picture and scale are dropped; the call is made to fill the cache.
  for (const UiQuad& q : quads) Of(q, scale);
}

}  // namespace swell
