/*
 * Builds the shop's buttons from the catalogue and matches each one against the owned ids. Both
 * Create variants work on a copy of the id list, from which CheckID takes an id as soon as a
 * button uses it. The paged variant first sizes the content grid, then opens a page whenever the
 * last one is full, and finally has the scroller measure the result. The position of a button in
 * the output list equals its catalogue index.
 */
#include "skins/shop/skin_button_creator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "skins/shop/page_scroller.h"

namespace swell {

bool SkinButtonCreator::CheckID(SkinID id, std::vector<SkinID>& IDs) {
  auto it = std::find(IDs.begin(), IDs.end(), id);
  if (it == IDs.end()) return false;
  // Taking the id out lets one entry unlock one button: with a catalogue of A, B, A and the ids
  // {A}, the second A stays locked.
  IDs.erase(it);
  return true;
}

SkinButton* SkinButtonCreator::CreateButton(Skin* skin,
                                            const SkinButton::SelectCallback& selectEvent,
                                            int32_t index, bool unlocked) {
  SkinButton& made =
      Instantiate(*button, contentRectTransform ? &contentRectTransform->transform() : nullptr);
  made.Init(skin, selectEvent, index);
  if (unlocked) made.Unlock();
  return &made;
}

void SkinButtonCreator::Create(const Skins* skins, const std::vector<SkinID>& IDs,
                               std::vector<SkinButton*>& buttons,
                               const SkinButton::SelectCallback& selectEvent) {
  // CheckID erases from the list it is given, so the caller's ids are protected by this copy.
  std::vector<SkinID> working = IDs;
  buttons.clear();
  contentRectTransform = content ? content->GetComponent<RectTransform>() : nullptr;
  if (skins == nullptr || !button) return;
  const auto& data = skins->Data();
  for (size_t i = 0; i < data.size(); ++i) {
    Skin* skin = data[i].Get();
    // A null entry still gets a button, a locked one, so that the indices keep matching the
    // catalogue.
    const bool unlocked = skin != nullptr && CheckID(skin->ID(), working);
    buttons.push_back(CreateButton(skin, selectEvent, static_cast<int32_t>(i), unlocked));
  }
}

void SkinButtonCreatorOfScroller::LayOutContent() {
  if (!content) return;
  // One cell of the content grid holds a whole page of buttons. With the default values the width
  // is 3 * (230 + 20) = 750 and the height 2 * (230 + 20) = 500.
  const int32_t cellWidth = cellPlacement.x * (cellSize.x + 2 * padding.x);
  const int32_t cellHeight = cellPlacement.y * (cellSize.y + 2 * padding.y);
  content->SetCellSize(Vec2(static_cast<float>(cellWidth), static_cast<float>(cellHeight)));
  RectOffset offset = content->padding();
  // Centres the cell block in the page: (1000 - 750) / 2 leaves 125 on either side with the
  // defaults.
  offset.left = (pageSize.x - cellWidth) / 2;
  offset.right = offset.left;
  content->SetPadding(offset);
  content->SetSpacing(Vec2(static_cast<float>(spacing.x), static_cast<float>(spacing.y)));
}

void SkinButtonCreatorOfScroller::Create(const Skins* skins, const std::vector<SkinID>& IDs,
                                         std::vector<SkinButton*>& buttons,
                                         const SkinButton::SelectCallback& selectEvent) {
  std::vector<SkinID> working = IDs;
  buttons.clear();
  LayOutContent();
  contentRectTransform = content ? content->GetComponent<RectTransform>() : nullptr;
  if (skins != nullptr && button && page) {
    int32_t remaining = 0;
    GridLayoutGroup* current = nullptr;
    const auto& data = skins->Data();
    for (size_t i = 0; i < data.size(); ++i) {
      // remaining starts at 0, so the first entry opens a page too. With 6 cells, 8 entries open
      // pages at i = 0 and i = 6, and the second page holds 2 buttons.
      if (remaining <= 0) {
        current = &Instantiate(*page,
                               contentRectTransform ? &contentRectTransform->transform() : nullptr);
        remaining = CellCount();
        SettingContent(*current,
                       Vec2(static_cast<float>(cellSize.x), static_cast<float>(cellSize.y)),
                       padding);
      }
      Skin* skin = data[i].Get();
      const bool unlocked = skin != nullptr && CheckID(skin->ID(), working);
      SkinButton* made = CreateButton(skin, selectEvent, static_cast<int32_t>(i), unlocked);
      buttons.push_back(made);
      // CreateButton parents the button to the content; moving it to its page leaves only pages
      // there, which matters because PageScroller::Init and DotNavigation::Create count the
      // content's children as pages.
      made->transform().SetParent(&current->transform(), /*worldPositionStays=*/true);
      --remaining;
    }
  } else if (skins != nullptr && !skins->Data().empty()) {
    Log::Error(gameObject().name() +
               ": SkinButtonCreatorOfScroller needs its button and page templates.");
  }
  // Comes last because Init counts the pages and reads the cell width that LayOutContent has set.
  if (scroller) scroller->Init();
}

// Gives each button the margin on all sides: the starting edges get it as padding, and neighbours
// share a gap of twice the margin. By default a row takes 10 + 230 + 20 + 230 + 20 + 230 = 730,
// and the 10 left over of the 750 wide cell is the far margin.
void SkinButtonCreatorOfScroller::SettingContent(GridLayoutGroup& grid, Vec2 size,
                                                 Vector2Int margin) {
  grid.SetCellSize(size);
  RectOffset offset = grid.padding();
  // The margin goes on the two sides the grid fills from.
  using Corner = GridLayoutGroup::Corner;
  const Corner corner = grid.startCorner();
  const bool fromLeft = corner == Corner::UpperLeft || corner == Corner::LowerLeft;
  const bool fromTop = corner == Corner::UpperLeft || corner == Corner::UpperRight;
  (fromLeft ? offset.left : offset.right) = margin.x;
  (fromTop ? offset.top : offset.bottom) = margin.y;
  // The two opposite sides keep the padding authored in the page template.
  grid.SetPadding(offset);
  grid.SetSpacing(Vec2(static_cast<float>(2 * margin.x), static_cast<float>(2 * margin.y)));
}

void SkinButtonCreator::Describe(TypeBuilder<SkinButtonCreator>& t) {
  t.Field("content", &SkinButtonCreator::content).Field("button", &SkinButtonCreator::button);
}

void SkinButtonCreatorOfScroller::Describe(TypeBuilder<SkinButtonCreatorOfScroller>& t) {
  t.Field("scroller", &SkinButtonCreatorOfScroller::scroller)
      .Field("page", &SkinButtonCreatorOfScroller::page)
      .Field("cellPlacement", &SkinButtonCreatorOfScroller::cellPlacement)
      .Field("pageSize", &SkinButtonCreatorOfScroller::pageSize)
      .Field("cellSize", &SkinButtonCreatorOfScroller::cellSize)
      .Field("padding", &SkinButtonCreatorOfScroller::padding)
      .Field("spacing", &SkinButtonCreatorOfScroller::spacing);
}

}  // namespace swell
