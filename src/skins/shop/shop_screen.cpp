#include "skins/shop/shop_screen.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"

namespace swell {

void ShopScreen::Open() {
  if (IsOpen() || (opening && !opening->isDone())) return;
  opening = Engine::Current().scenes().LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  PutAwayWhatIsUnder();
}

void ShopScreen::PutAwayWhatIsUnder() {
  for (const Ref<GameObject>& ref : hideWhileOpen) {
    GameObject* go = ref.Get();
    if (go == nullptr || !go->activeSelf()) continue;
    go->SetActive(false);
    hidden_.push_back(ref);
  }
}

void ShopScreen::Update() {
  if (hidden_.empty() || IsOpen() || (opening && !opening->isDone())) return;
  for (const Ref<GameObject>& ref : hidden_) {
    if (GameObject* go = ref.Get()) go->SetActive(true);
  }
  hidden_.clear();
}

void ShopScreen::Close() {
  if (IsOpen()) Engine::Current().scenes().UnloadSceneAsync(sceneName);
}

bool ShopScreen::IsOpen() const {
  return Engine::Current().scenes().GetSceneByName(sceneName) != nullptr;
}

void ShopScreen::Describe(TypeBuilder<ShopScreen>& t) {
  t.Field("sceneName", &ShopScreen::sceneName)
      .Field("hideWhileOpen", &ShopScreen::hideWhileOpen)
      .Op("Open", &ShopScreen::Open)
      .Op("Close", &ShopScreen::Close);
}

}  // namespace swell
