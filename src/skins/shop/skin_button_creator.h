#pragma once
// Builds one shop button per catalogue entry: into one grid
// (SkinButtonCreator), or into pages of a paged scroller
// (SkinButtonCreatorOfScroller), a fixed number of cells per page.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/grid_layout_group.h"
#include "skins/records/skin.h"
#include "skins/shop/skin_button.h"
#include "skins/shop/vector2_int.h"

namespace swell {

template <class T>
class TypeBuilder;
class PageScroller;

class SkinButtonCreator : public Behaviour {
 public:
  // One button per entry of `skins`, in order; a button is unlocked when an
  // entry of `IDs` not yet used by an earlier button carries its id.
  virtual void Create(const Skins* skins, const std::vector<SkinID>& IDs,
                      std::vector<SkinButton*>& buttons,
                      const SkinButton::SelectCallback& selectEvent);

  static void Describe(TypeBuilder<SkinButtonCreator>& t);

 protected:
  SkinButton* CreateButton(Skin* skin, const SkinButton::SelectCallback& selectEvent, int32_t index,
                           bool unlocked);
  // Removes the first entry equal to `id` from `IDs`; false when there is none.
  static bool CheckID(SkinID id, std::vector<SkinID>& IDs);

  Ref<GridLayoutGroup> content;
  Ref<RectTransform> contentRectTransform;
  Ref<SkinButton> button;
};

class SkinButtonCreatorOfScroller : public SkinButtonCreator {
 public:
  void Create(const Skins* skins, const std::vector<SkinID>& IDs, std::vector<SkinButton*>& buttons,
              const SkinButton::SelectCallback& selectEvent) override;

  int32_t CellCount() const { return cellPlacement.x * cellPlacement.y; }

  static void Describe(TypeBuilder<SkinButtonCreatorOfScroller>& t);

 protected:
  virtual void SettingContent(GridLayoutGroup& page, Vec2 cellSize, Vector2Int padding);

 private:
  void LayOutContent();

  Ref<PageScroller> scroller;
  Ref<GridLayoutGroup> page;
  Vector2Int cellPlacement{3, 2};
  Vector2Int pageSize{1000, 500};
  Vector2Int cellSize{230, 230};
  Vector2Int padding{10, 10};
  Vector2Int spacing{100, 0};
};

}  // namespace swell
