/*
 * Opens and closes the shop by loading and unloading a scene by name. Whether it is open is asked
 * of the scene manager each time, so no flag here can fall out of step.
 */
#include "skins/shop/shop_screen.h"

#include "foundation/panels/ui_panel.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"

namespace swell {

void ShopScreen::Open() {
  // `opening` covers the time before the load completes, and a finished operation does not block
  // reopening.
  if (IsOpen() || (opening && !opening->isDone())) return;
  if (!UiPanel::MakeRoom()) return;
  opening = Engine::Current().scenes().LoadSceneAsync(sceneName, LoadSceneMode::Additive);
}

void ShopScreen::Close() {
  if (IsOpen()) Engine::Current().scenes().UnloadSceneAsync(sceneName);
}

bool ShopScreen::IsOpen() const {
  return Engine::Current().scenes().GetSceneByName(sceneName) != nullptr;
}

void ShopScreen::Describe(TypeBuilder<ShopScreen>& t) {
  t.Field("sceneName", &ShopScreen::sceneName)
      .Op("Open", &ShopScreen::Open)
      .Op("Close", &ShopScreen::Close);
}

}  // namespace swell
