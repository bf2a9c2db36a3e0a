/*
 * Keeps the shop's page display in step with the skin manager and the scroller. A selection
 * arrives through SelectEvent and moves the content to the page of the chosen button, while a
 * scroll change reaches DotNavigation and moves the lit dot. The dots are built on StartEvent,
 * which SkinManager raises after its creator has made the pages, so the pages can be counted by
 * then.
 */
#include "skins/shop/page_navigation.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace swell {

namespace {
// Distance between two pages of a content grid along one axis.
Vec2 PageStep(const ScrollRect* scroller) {
  // Without a content or a grid the step is zero, so SetSnap places the content at 0 whatever the
  // index.
  if (scroller == nullptr || scroller->content() == nullptr) return {0, 0};
  const auto* grid = scroller->content()->GetComponent<GridLayoutGroup>();
  return grid == nullptr ? Vec2(0, 0) : grid->cellSize() + grid->spacing();
}

// Where the content sits along one axis to show the page holding `index`.
float PageOffset(int32_t index, int32_t perPage, float step) {
  // Integer division gives the page: with 6 cells per page and a step of 850, index 7 is on page 1
  // and gives -850, while index 5 gives 0.
  return index >= perPage ? -step * static_cast<float>(index / perPage) : 0;
}
}  // namespace

void ContentPositonSetter::Start() {
  // PageOffset divides by this value, so it is held at 1 or more even when the creator's cell
  // count is zero.
  if (creator) maxPlacements_ = std::max(creator->CellCount(), 1);
  if (!manager) return;
  Ref<ContentPositonSetter> self(this);
  manager->SelectEvent.Add([self](SkinButton* button) {
    if (ContentPositonSetter* setter = self.Get(); setter != nullptr && button != nullptr) {
      setter->SetSnap(button->Index());
    }
  });
}

void ScrollerHorizontalContentPositionSetter::SetSnap(int32_t index) {
  if (!scroller || scroller->content() == nullptr) return;
  RectTransform& content = *scroller->content();
  Vec2 position = content.anchoredPosition();
  position.x = PageOffset(index, maxPlacements(), PageStep(scroller.Get()).x);
  content.SetAnchoredPosition(position);
}

void ScrollerVerticalContentPositionSetter::SetSnap(int32_t index) {
  if (!scroller || scroller->content() == nullptr) return;
  RectTransform& content = *scroller->content();
  Vec2 position = content.anchoredPosition();
  position.y = PageOffset(index, maxPlacements(), PageStep(scroller.Get()).y);
  content.SetAnchoredPosition(position);
}

void DotNavigationView::View(bool enable) {
  if (enableImage) enableImage->SetEnabled(enable);
}

void DotNavigation::Start() {
  Ref<DotNavigation> self(this);
  if (scroller) {
    scroller->onValueChanged.AddListener([self](Vec2) {
      if (DotNavigation* d = self.Get()) d->UpdateView();
    });
  }
  if (manager) {
    manager->StartEvent.Add([self](SkinButton*) {
      if (DotNavigation* d = self.Get()) d->Create();
    });
  }
}

void DotNavigation::Create() {
  contentTransform = contentGrid ? contentGrid->GetComponent<RectTransform>() : nullptr;
  dotTransform = dotGrid ? dotGrid->GetComponent<RectTransform>() : nullptr;
  if (dotTransform) {
    // Placeholder dots authored in the scene go; hidden now so the row lays out without them.
    const auto& placed = dotTransform->transform().children();
    // Walking from the end keeps the remaining indices valid if the live child list shrinks during
    // removal.
    for (int i = static_cast<int>(placed.size()) - 1; i >= 0; --i) {
      GameObject& old = placed[static_cast<size_t>(i)]->gameObject();
      old.SetActive(false);
      Destroy(&old);
    }
  }
  dots.clear();
  prevPageIndex = 0;
  pageIndexCount = contentTransform ? contentTransform->transform().childCount() : 0;
  // With no pages or no dot template the list stays empty, and UpdateView then does nothing.
  if (pageIndexCount == 0 || !dot) return;
  pageWidth = contentGrid->cellSize().x + contentGrid->spacing().x;
  for (int32_t i = 0; i < pageIndexCount; ++i) {
    dots.push_back(&Instantiate(*dot, dotTransform ? &dotTransform->transform() : nullptr));
  }
  // The instances keep the template's lit state and only the first is switched on here, matching
  // prevPageIndex = 0, so the template has to be unlit.
  dots.front()->View(true);
}

void DotNavigation::UpdateView() {
  if (dots.empty() || !contentTransform) return;
  // PageIndexAt counts 0, -1, -2, so the sign is flipped: with a width of 850, x = -1700 lights
  // dot 2. The clamp keeps the first or last dot lit when the content is pulled past an end.
  const int32_t page = std::clamp(-PageIndexAt(contentTransform->anchoredPosition().x, pageWidth),
                                  0, static_cast<int32_t>(dots.size()) - 1);
  if (page == prevPageIndex) return;
  dots[static_cast<size_t>(prevPageIndex)]->View(false);
  dots[static_cast<size_t>(page)]->View(true);
  prevPageIndex = page;
}

void SkinButtonHighlighter::Start() {
  if (!manager) return;
  Ref<SkinButtonHighlighter> self(this);
  auto follow = [self](SkinButton* button) {
    if (SkinButtonHighlighter* h = self.Get()) h->UpdateTranform(button);
  };
  manager->StartEvent.Add(follow);
  manager->SelectEvent.Add(follow);
}

void SkinButtonHighlighter::UpdateTranform(SkinButton* button) {
  // A null or locked button leaves the frame where it was. StartEvent passes null when no button
  // matches the stored selection.
  if (button == nullptr || !button->Unlocked() || !rectTransform ||
      button->rectTransform() == nullptr) {
    return;
  }
  // Reparenting keeps the world position, so the anchored position is zeroed afterwards to bring
  // the frame onto the new button.
  rectTransform->transform().SetParent(&button->rectTransform()->transform(), true);
  rectTransform->SetAnchoredPosition({0, 0});
}

void ContentPositonSetter::Describe(TypeBuilder<ContentPositonSetter>& t) {
  t.Field("manager", &ContentPositonSetter::manager)
      .Field("creator", &ContentPositonSetter::creator);
}

void ScrollerHorizontalContentPositionSetter::Describe(
    TypeBuilder<ScrollerHorizontalContentPositionSetter>& t) {
  t.Field("scroller", &ScrollerHorizontalContentPositionSetter::scroller);
}

void ScrollerVerticalContentPositionSetter::Describe(
    TypeBuilder<ScrollerVerticalContentPositionSetter>& t) {
  t.Field("scroller", &ScrollerVerticalContentPositionSetter::scroller);
}

void DotNavigationView::Describe(TypeBuilder<DotNavigationView>& t) {
  t.Field("enableImage", &DotNavigationView::enableImage);
}

// contentTransform and dotTransform are not registered because Create looks them up from the two
// grids.
void DotNavigation::Describe(TypeBuilder<DotNavigation>& t) {
  t.Field("manager", &DotNavigation::manager)
      .Field("scroller", &DotNavigation::scroller)
      .Field("contentGrid", &DotNavigation::contentGrid)
      .Field("dotGrid", &DotNavigation::dotGrid)
      .Field("dot", &DotNavigation::dot);
}

void SkinButtonHighlighter::Describe(TypeBuilder<SkinButtonHighlighter>& t) {
  t.Field("manager", &SkinButtonHighlighter::manager)
      .Field("rectTransform", &SkinButtonHighlighter::rectTransform);
}

}  // namespace swell
