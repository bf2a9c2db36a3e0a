/*
 * Turns runner positions into places on the progress bar. Runners register themselves and their
 * skin icons, the start event converts the goal's position into a course length, and Update then
 * divides each runner's distance from the start by that length. The end event saves the slider's
 * last value before hiding it. `players` and `icons` are parallel lists, joined by index in both
 * Update and ShowSkinIcon.
 */
#include "race/progress/progress_manager.h"

#include "flow/state/game_state_manager.h"
#include "foundation/save/save_util.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/sprite.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace swell {

void ProgressManager::SetMyPlayer(const Component* p, Sprite* skinIcon) {
  myPlayer = p;
  if (myIconFace && skinIcon != nullptr) myIconFace->SetSprite(skinIcon);
}

void ProgressManager::AddPlayer(const Component* p, Sprite* skinIcon) {
  // The runner is recorded even without a template icon; `icons` then stays shorter, which is why
  // the loops over both lists check both sizes.
  players.push_back(p);
  if (!icon) return;
  Transform* parent = icon->transform().parent();
  GameObject& copy = Instantiate(icon->gameObject(), parent);
  copy.SetActive(true);
  Image* image = copy.GetComponent<Image>();
  icons.push_back(image);
  if (image != nullptr && skinIcon != nullptr) image->SetSprite(skinIcon);
  const float half = image != nullptr ? HalfWidth(*image) : 0;
  // The copy is already counted here, so the first icon sits at y -25 and the second at -50, the
  // same rows Update computes from a zero-based index.
  copy.transform().SetLocalPosition(
      Vec3(IconX(0, half), -25.0f * static_cast<float>(icons.size()), 0));
}

// Both ends are drawn in by half the icon's width. For a half width of 20 the range is -280 to
// 280, so progress 0.5 gives 0 and anything above 1 stays at 280.
float ProgressManager::IconX(float p, float halfWidth) {
  const float from = -SLIDER_HALF_WIDTH + halfWidth;
  return from + Clamp(p, 0.0f, 1.0f) * (SLIDER_WIDTH - 2 * halfWidth);
}

// Valid once the start event has made `goalZ` a length, and only while that is not zero. With a
// start at 5 and a length of 100, a runner at z 55 is at 0.5. The result is not clamped here;
// IconX does that for the icons.
float ProgressManager::ProgressOf(const Component& runner) const {
  return (runner.transform().position().z - startZ) / goalZ;
}

// An image without a RectTransform counts as having no width, so its centre may reach the very
// ends of the bar.
float ProgressManager::HalfWidth(const Image& image) const {
  const auto* rect = image.gameObject().GetComponent<RectTransform>();
  return rect != nullptr ? rect->sizeDelta().x * 0.5f : 0.0f;
}

void ProgressManager::ShowSkinIcon(const Component* p, Sprite* skinIcon) {
  if (p == nullptr || skinIcon == nullptr) return;
  if (myPlayer.Get() == p) {
    if (myIconFace) myIconFace->SetSprite(skinIcon);
    return;
  }
  for (size_t i = 0; i < players.size() && i < icons.size(); ++i) {
    if (players[i].Get() == p && icons[i]) icons[i]->SetSprite(skinIcon);
  }
}

void ProgressManager::Start() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  Ref<ProgressManager> self(this);
  state->StartEvent.AddListener([self] {
    ProgressManager* m = self.Get();
    if (m == nullptr) return;
    if (m->slider) m->slider->gameObject().SetActive(true);
    // From here on `goalZ` is a distance, not a position: start 5 and goal 105 leave 100. Both
    // setters must have run before the race starts, and GoalZ() returns the length afterwards.
    m->goalZ -= m->startZ;
    if (m->myIcon)
      m->myIcon->transform().SetLocalPosition(Vec3(IconX(0, m->HalfWidth(*m->myIcon)), 0, 0));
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
  if (myPlayer) {
    const float p = ProgressOf(*myPlayer);
    if (slider) slider->SetValue(p);
    if (myIcon) myIcon->transform().SetLocalPosition(Vec3(IconX(p, HalfWidth(*myIcon)), 0, 0));
  }
  for (size_t i = 0; i < icons.size(); ++i) {
    // A runner or icon that is gone is skipped, not erased, so the remaining pairs keep their
    // indices and rows.
    if (!icons[i] || i >= players.size() || !players[i]) continue;
    const float p = ProgressOf(*players[i]);
    icons[i]->transform().SetLocalPosition(
        Vec3(IconX(p, HalfWidth(*icons[i])), -(25.0f + 25.0f * static_cast<float>(i)), 0));
  }
}

void ProgressManager::Describe(TypeBuilder<ProgressManager>& t) {
  t.Field("slider", &ProgressManager::slider)
      .Field("icon", &ProgressManager::icon)
      .Field("myIcon", &ProgressManager::myIcon)
      .Field("myIconFace", &ProgressManager::myIconFace)
      .Field("scoreID", &ProgressManager::scoreID);
}

}  // namespace swell
