/*
 * Enters the UI enums and component types into the type registry, giving each a name. Enums come
 * first, as lists of names and numbers, then components with the base class each one extends.
 * RegisterUiTypes makes all these entries in one call, on the registry that TypeRegistry::Get
 * returns.
 */
#include "platform/core/game_object.h"
#include "platform/core/registration.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_types.h"

namespace swell {

void RegisterUiTypes() {
  TypeRegistry& r = TypeRegistry::Get();
  r.AddEnum<TextAnchor>({{"UpperLeft", 0},
                         {"UpperCenter", 1},
                         {"UpperRight", 2},
                         {"MiddleLeft", 3},
                         {"MiddleCenter", 4},
                         {"MiddleRight", 5},
                         {"LowerLeft", 6},
                         {"LowerCenter", 7},
                         {"LowerRight", 8}});
  // A name has meaning only within its enum: Overflow is 1 in both wrap modes but 0 in
  // TextOverflowModes.
  r.AddEnum<HorizontalWrapMode>({{"Wrap", 0}, {"Overflow", 1}});
  r.AddEnum<VerticalWrapMode>({{"Truncate", 0}, {"Overflow", 1}});
  r.AddEnum<TextOverflowModes>({{"Overflow", 0},
                                {"Ellipsis", 1},
                                {"Masking", 2},
                                {"Truncate", 3},
                                {"ScrollRect", 4},
                                {"Page", 5},
                                {"Linked", 6}});
  // These pairs repeat the enumerators of Slider::Direction by hand, so a direction added or
  // renumbered there has to be changed here too.
  r.AddEnum<Slider::Direction>(
      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  r.AddEnum<GridLayoutGroup::Corner>(
      {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
  r.AddEnum<GridLayoutGroup::Axis>({{"Horizontal", 0}, {"Vertical", 1}});
  r.AddEnum<GridLayoutGroup::Constraint>(
      {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
  r.AddEnum<ContentSizeFitter::FitMode>(
      {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
  r.AddEnum<Canvas::ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
  r.AddEnum<ScrollRect::MovementType>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});

  // UiNode compares a component's exact type once that type is registered, and tries dynamic_cast
  // to RectTransform and RectMask2D only on components whose type is not.
  r.Add<RectTransform, Behaviour>("RectTransform");
  r.Add<Canvas, Behaviour>("Canvas");
  r.Add<RectMask2D, Behaviour>("RectMask2D");
  // Bases go in ahead of the types that extend them: Graphic before Image, Text and RichText,
  // Selectable before Button, Toggle and Slider.
  r.Add<Graphic, Behaviour>("Graphic");
  r.Add<Image, Graphic>("Image");
  r.Add<Text, Graphic>("Text");
  r.Add<RichText, Graphic>("RichText");
  r.Add<Selectable, Behaviour>("Selectable");
  r.Add<Button, Selectable>("Button");
  r.Add<Toggle, Selectable>("Toggle");
  r.Add<Slider, Selectable>("Slider");
  r.Add<GridLayoutGroup, Behaviour>("GridLayoutGroup");
  r.Add<ContentSizeFitter, Behaviour>("ContentSizeFitter");
  r.Add<ScrollRect, Behaviour>("ScrollRect");
}

}  // namespace swell
