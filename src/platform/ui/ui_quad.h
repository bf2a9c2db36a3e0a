#pragma once
// One rectangle of the UI draw list, in screen pixels (bottom-left origin),
// in draw order: what the renderer's UI pass draws.
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace swell {

enum class UiQuadKind { Solid, Text, RichText };

struct UiQuad {
  UiQuadKind kind = UiQuadKind::Solid;
  Rect rect;  // axis-aligned screen bounds of the element
  Rect clip;  // draw only inside this (the screen when unclipped)
  Vec4 color{1, 1, 1, 1};
  std::string_view texture;  // image path of the sprite; empty for a flat colour
  // Text quads: the label's text, laid out inside `rect`. The views point into
  // the labels and stay valid until a label changes or is destroyed.
  std::string_view text;
  float fontSize = 0;  // pixels on screen (the canvas scale applied)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  bool bold = false;
  // Text quads: a ring of `outlineColor` this many pixels wide around the glyphs.
  float outline = 0;
  Vec4 outlineColor{0, 0, 0, 1};
  // Text quads: the size the label's picture is drawn at over the size it is
  // rasterised at (`fontSize`, `outline`). A label whose scale animates is
  // rasterised once and its quad scaled.
  float textScale = 1;
  // Solid quads: corners cut round with this radius in pixels.
  float cornerRadius = 0;
  uint64_t sourceId = 0;  // instance id of the component that made the quad
};

}  // namespace swell
