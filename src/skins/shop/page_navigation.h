#pragma once
// Where the player is among the shop's pages: jump to the page of a new
// selection (ContentPositonSetter and its two variants), one dot per page
// with the page in view lit (DotNavigation), and a frame on the selected
// unlocked button (SkinButtonHighlighter).
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "skins/shop/page_scroller.h"
#include "skins/shop/skin_button_creator.h"
#include "skins/shop/skin_manager.h"

namespace swell {

template <class T>
class TypeBuilder;

class ContentPositonSetter : public Behaviour {
 public:
  // Places the content at the page of the button with catalogue index `index`.
  virtual void SetSnap(int32_t index) = 0;
  void Start() override;
  int32_t maxPlacements() const { return maxPlacements_; }

  static void Describe(TypeBuilder<ContentPositonSetter>& t);

 protected:
  Ref<SkinManager> manager;
  Ref<SkinButtonCreatorOfScroller> creator;

 private:
  int32_t maxPlacements_ = 1;
};

// The page distance is read from the content grid at each jump, so a grid
// that the creator lays out after this component's start-up is measured right.
class ScrollerHorizontalContentPositionSetter : public ContentPositonSetter {
 public:
  void SetSnap(int32_t index) override;
  static void Describe(TypeBuilder<ScrollerHorizontalContentPositionSetter>& t);

 private:
  Ref<PageScroller> scroller;
};

class ScrollerVerticalContentPositionSetter : public ContentPositonSetter {
 public:
  void SetSnap(int32_t index) override;
  static void Describe(TypeBuilder<ScrollerVerticalContentPositionSetter>& t);

 private:
  Ref<PageScroller> scroller;
};

class DotNavigationView : public Behaviour {
 public:
  void View(bool enable);
  bool Lit() const { return enableImage && enableImage->enabled(); }
  static void Describe(TypeBuilder<DotNavigationView>& t);

 private:
  Ref<Image> enableImage;
};

class DotNavigation : public Behaviour {
 public:
  void Start() override;
  void Create();
  void UpdateView();

  const std::vector<DotNavigationView*>& Dots() const { return dots; }
  int32_t PrevPageIndex() const { return prevPageIndex; }

  static void Describe(TypeBuilder<DotNavigation>& t);

 private:
  Ref<SkinManager> manager;
  Ref<ScrollRect> scroller;
  Ref<GridLayoutGroup> contentGrid;
  Ref<RectTransform> contentTransform;
  Ref<GridLayoutGroup> dotGrid;
  Ref<RectTransform> dotTransform;
  Ref<DotNavigationView> dot;
  float pageWidth = 0;
  int32_t pageIndexCount = 0;
  int32_t prevPageIndex = 0;
  std::vector<DotNavigationView*> dots;
};

class SkinButtonHighlighter : public Behaviour {
 public:
  void Start() override;
  void UpdateTranform(SkinButton* button);
  static void Describe(TypeBuilder<SkinButtonHighlighter>& t);

 private:
  Ref<SkinManager> manager;
  Ref<RectTransform> rectTransform;
};

}  // namespace swell
