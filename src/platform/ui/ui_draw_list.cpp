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
  if (parts.mask != nullptr) clip = Intersect(clip, screenRect);
  if (parts.graphic != nullptr && parts.graphic->enabled()) {
    parts.graphic->AppendQuads(out, screenRect, clip, std::abs(node.lossyScale().y));
  }
  for (const Transform* child : node.children()) DrawNode(*child, local, clip, out);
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
