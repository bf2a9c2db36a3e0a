/*
 * Flattens the canvas trees into one list of screen quads, back to front. BuildDrawList brings
 * layout and canvas order up to date, then sends each active root canvas through DrawNode, which
 * appends a node's quads before its children's so that children paint over it. The quads from a
 * node's starting index onward are therefore its subtree, which lets PressLook shrink a held
 * control together with its contents.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/ui_system.h"

namespace swell {

void UiSystem::DrawNode(const Transform& node, const Rect& parentRect, Rect clip,
                        std::vector<UiQuad>& out) const {
  const GameObject& go = node.gameObject();
  if (!go.activeSelf()) return;
  const UiNode parts(go);
  if (parts.rect == nullptr) return;
  const Rect local = parts.rect->RectWithin(parentRect);
  const Rect screenRect = ScreenBounds(node, local);
  // `clip` is a by-value copy, so a mask narrows it for this node and its descendants but leaves
  // siblings alone.
  if (parts.mask != nullptr) clip = Intersect(clip, screenRect);
  const size_t first = out.size();
  const float scale = std::abs(node.lossyScale().y);
  if (parts.graphic != nullptr && parts.graphic->enabled()) {
    parts.graphic->AppendQuads(out, screenRect, clip, scale);
    for (size_t i = first; i < out.size(); ++i) {
      UiQuad& q = out[i];
      // A negative radius stands for the default: square, or round for a control. At scale 2 a 200
      // x 80 control gets min(36, 0.3 * 80) = 24.
      if (q.kind != UiQuadKind::Solid || q.cornerRadius >= 0) continue;
      q.cornerRadius = parts.control ? std::min(kControlCornerRadius * scale,
                                                0.3f * std::min(q.rect.width, q.rect.height))
                                     : 0.0f;
    }
  }
  for (const Transform* child : node.children()) DrawNode(*child, local, clip, out);
  if (parts.control && IsPressed(go)) PressLook(out, first, screenRect);
}

// A pressed control sinks: it and everything on it shrink a little about its
// centre, and its own picture darkens.
void UiSystem::PressLook(std::vector<UiQuad>& out, size_t first, const Rect& bounds) {
  const Vec2 centre = bounds.center();
  for (size_t i = first; i < out.size(); ++i) {
    UiQuad& q = out[i];
    // An edge 100 pixels from the centre ends up 94 from it.
    const Vec2 lo = centre + (q.rect.min() - centre) * kPressedScale;
    const Vec2 hi = centre + (q.rect.max() - centre) * kPressedScale;
    q.rect = Rect::MinMax(lo, hi);
    // A label drawn scaled stays the picture it is; the others shrink their type.
    if (q.textScale != 1) {
      q.textScale *= kPressedScale;
    } else {
      q.fontSize *= kPressedScale;
      q.outline *= kPressedScale;
    }
    q.cornerRadius *= kPressedScale;
  }
  // Only the first quad darkens, with its alpha kept; quads in front keep their colour.
  if (first < out.size() && out[first].kind == UiQuadKind::Solid) {
    Vec4& c = out[first].color;
    c = Vec4(Vec3(c) * kPressedShade, c.a);
  }
}

void UiSystem::BuildDrawList(std::vector<UiQuad>& out) {
  out.clear();
  UpdateLayout();
  SortCanvases();
  const Vec2 size = UiScreenSize();
  const Rect screen{0, 0, size.x, size.y};
  for (const Canvas* canvas : canvases_) {
    // A nested canvas is drawn with the tree it sits in.
    if (canvas->isActiveAndEnabled() && canvas->transform().parent() == nullptr)
      DrawNode(canvas->transform(), Rect{}, screen, out);
  }
}

}  // namespace swell
