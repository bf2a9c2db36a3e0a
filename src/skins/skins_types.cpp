/*
 * Adds the skin assets, the skin id enum and the shop's components to the type registry, each
 * class under a name and with its base as the second template argument. SkinManager alone gets an
 * execution order here, because its Start depends on the other components' listeners being in
 * place.
 */
#include "skins/skins_types.h"

#include "platform/core/registration.h"
#include "skins/records/skin.h"
#include "skins/shop/page_navigation.h"
#include "skins/shop/page_scroller.h"
#include "skins/shop/shop_screen.h"
#include "skins/shop/skin_button.h"
#include "skins/shop/skin_button_creator.h"
#include "skins/shop/skin_manager.h"
#include "skins/shop/skin_previewer.h"
#include "skins/shop/skin_price_ladder.h"
#include "skins/shop/skin_unlock_reveal.h"
#include "skins/shop/skin_unlocker.h"

namespace swell {

void RegisterSkinsTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<Skin, Asset>("Skin");
  r.Add<Skins, Asset>("Skins");
  r.AddEnum<SkinID>();
  r.Add<SkinButton, Behaviour>("SkinButton");
  r.Add<SkinButtonCreator, Behaviour>("SkinButtonCreator");
  r.Add<SkinButtonCreatorOfScroller, SkinButtonCreator>("SkinButtonCreatorOfScroller");
  r.Add<PageScroller, ScrollRect>("PageScroller");
  // After every listener of the shop has registered on its events.
  r.Add<SkinManager, Behaviour>("SkinManager").executionOrder = 100;
  // This class, SkinUnlockReveal, SkinManagerCompleteEvent and SkinPriceLadder add their listeners
  // in their own Start. One added after SkinManager::Start would miss StartEvent, and would also
  // miss button presses, since the buttons hold a copy of SelectEvent's listeners taken at that
  // moment.
  r.Add<SkinChangeSaver, Behaviour>("SkinChangeSaver");
  r.Add<SkinUnlockReveal, Behaviour>("SkinUnlockReveal");
  r.Add<SkinManagerCompleteEvent, Behaviour>("SkinManagerCompleteEvent");
  r.Add<ContentPositonSetter, Behaviour>("ContentPositonSetter");
  r.Add<ScrollerHorizontalContentPositionSetter, ContentPositonSetter>(
      "ScrollerHorizontalContentPositionSetter");
  r.Add<ScrollerVerticalContentPositionSetter, ContentPositonSetter>(
      "ScrollerVerticalContentPositionSetter");
  r.Add<DotNavigationView, Behaviour>("DotNavigationView");
  r.Add<DotNavigation, Behaviour>("DotNavigation");
  r.Add<SkinButtonHighlighter, Behaviour>("SkinButtonHighlighter");
  r.Add<SkinUnlocker, Behaviour>("SkinUnlocker");
  r.Add<SkinPreviewer, Behaviour>("SkinPreviewer");
  r.Add<PreviewRotatior, Behaviour>("PreviewRotatior");
  r.Add<ShopScreen, Behaviour>("ShopScreen");
  r.Add<SkinPriceLadder, Behaviour>("SkinPriceLadder");
}

}  // namespace swell
