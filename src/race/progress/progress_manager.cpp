#include "race/progress/progress_manager.h"

#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace swell {

void ProgressManager::SetMyPlayer(const Component* p) {
  myPlayer = p;
}

void ProgressManager::AddPlayer(const Component* p) {
  players.push_back(p);
  if (!icon) return;
  Transform* parent = icon->transform().parent();
  GameObject& copy = Instantiate(icon->gameObject(), parent);
  copy.SetActive(true);
  icons.push_back(copy.GetComponent<Image>());
  copy.transform().SetLocalPosition(
      Vec3(-SLIDER_HALF_WIDTH, -25.0f * static_cast<float>(icons.size()), 0));
}

void ProgressManager::Start() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  Ref<ProgressManager> self(this);
  state->StartEvent.AddListener([self] {
    ProgressManager* m = self.Get();
    if (m == nullptr) return;
    if (m->slider) m->slider->gameObject().SetActive(true);
    m->goalZ -= m->startZ;
  });
  state->EndEvent.AddListener([self] {
    ProgressManager* m = self.Get();
    if (m == nullptr) return;
    if (m->slider) {
      SaveUtil::SaveFloat(m->scoreID, m->slider->value());
      m->slider->gameObject().SetActive(false);
    }
  });
}

void ProgressManager::Update() {
  GameStateManager* state = GameStateManager::Instance();
  // Without a goal there is no course length to measure progress against.
  if (state == nullptr || !state->IsPlaying() || goalZ == 0) return;
  if (slider && myPlayer) slider->SetValue((myPlayer->transform().position().z - startZ) / goalZ);
  for (size_t i = 0; i < icons.size(); ++i) {
    if (!icons[i] || i >= players.size() || !players[i]) continue;
    const float p = (players[i]->transform().position().z - startZ) / goalZ;
    icons[i]->transform().SetLocalPosition(
        Vec3(p * SLIDER_WIDTH - SLIDER_HALF_WIDTH, -(25.0f + 25.0f * static_cast<float>(i)), 0));
  }
}

void ProgressManager::Describe(TypeBuilder<ProgressManager>& t) {
  t.Field("slider", &ProgressManager::slider)
      .Field("icon", &ProgressManager::icon)
      .Field("scoreID", &ProgressManager::scoreID);
}

}  // namespace swell
