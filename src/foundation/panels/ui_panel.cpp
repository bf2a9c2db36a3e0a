/*
 * Keeps one list of open panels in the current engine, newest last, which the static queries read.
 * Open clears the way with MakeRoom and activates the object; OnEnable then does the bookkeeping.
 * Close only fires CloseEvent, and the panel leaves the list when its object is disabled and
 * OnDisable runs. Both ends finish by pointing taps at whichever panel is now on top.
 */
#include "foundation/panels/ui_panel.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace swell {

namespace {
// The open panels of one world, oldest first.
struct OpenPanels {
  std::vector<Ref<UiPanel>> panels;
  int64_t backTakenFrame = -1;
};

OpenPanels& Panels() {
  return Engine::Current().Service<OpenPanels>();
}

// Drops entries whose panel has been destroyed. MakeRoom calls through the entries unchecked, so
// it must prune first.
void Prune(OpenPanels& open) {
  std::erase_if(open.panels, [](const Ref<UiPanel>& p) { return !p; });
}

void PointTapsAtTop() {
  UiSystem* ui = FindSystem<UiSystem>();
  if (ui == nullptr) return;
  UiPanel* top = UiPanel::Top();
  ui->SetPointerRoot(top != nullptr ? &top->transform() : nullptr);
}
}  // namespace

void UiPanel::Open() {
  if (open_ || !MakeRoom()) return;
  gameObject().SetActive(true);
}

void UiPanel::Close() {
  if (open_) CloseEvent.Invoke();
}

// Checks every panel before closing the first, so a refusal leaves all of them as they were.
bool UiPanel::MakeRoom() {
  if (!Engine::Exists()) return true;
  OpenPanels& open = Panels();
  Prune(open);
  for (const Ref<UiPanel>& p : open.panels) {
    if (!p->Closable()) return false;
  }
  // Closing may open or close others through scene data: work on a copy.
  const std::vector<Ref<UiPanel>> closing = open.panels;
  for (const Ref<UiPanel>& p : closing) {
    // Closing an earlier panel may have destroyed this one, so each entry is tested again.
    if (p) p->Close();
  }
  return true;
}

void UiPanel::OnEnable() {
  if (open_) return;
  // Opened by the flow (a result panel, the pause card, a scene's card): every
  // other panel goes, through its own closing or, for one without, hidden.
  OpenPanels& open = Panels();
  Prune(open);
  const std::vector<Ref<UiPanel>> below = open.panels;
  for (const Ref<UiPanel>& p : below) {
    if (!p) continue;
    if (p->Closable()) {
      p->Close();
    } else {
      p->gameObject().SetActive(false);
    }
  }
  // Joins the list only after the others were dealt with, so the loop above never meets this
  // panel.
  open_ = true;
  Panels().panels.emplace_back(this);
  TraceEvent("ui.panel").Str("name", panelName).Bool("open", true);
  PointTapsAtTop();
}

void UiPanel::OnDisable() {
  if (!open_) return;
  open_ = false;
  OpenPanels& open = Panels();
  std::erase_if(open.panels, [this](const Ref<UiPanel>& p) { return !p || p.Get() == this; });
  TraceEvent("ui.panel").Str("name", panelName).Bool("open", false);
  PointTapsAtTop();
}

void UiPanel::Update() {
  if (Top() != this || BackTakenThisFrame()) return;
  if (!Input::GetKeyDown(Key::Escape) && !Input::GetKeyDown(Key::Back)) return;
  // Stamped before Close, so that a panel which becomes top during the closing does not take the
  // same key press in this frame.
  Panels().backTakenFrame = Time::frameCount();
  Close();
}

bool UiPanel::AnyOpen() {
  return Top() != nullptr;
}

bool UiPanel::IsOpen(std::string_view name) {
  if (!Engine::Exists()) return false;
  for (const Ref<UiPanel>& p : Panels().panels) {
    if (p && p->panelName == name) return true;
  }
  return false;
}

// Walks back from the newest entry and skips destroyed panels, so it gives the right answer even
// when nothing has pruned the list.
UiPanel* UiPanel::Top() {
  if (!Engine::Exists()) return nullptr;
  const auto& panels = Panels().panels;
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    if (*it) return it->Get();
  }
  return nullptr;
}

bool UiPanel::BackTakenThisFrame() {
  return Engine::Exists() && Panels().backTakenFrame == Time::frameCount();
}

void UiPanel::Describe(TypeBuilder<UiPanel>& t) {
  t.Field("panelName", &UiPanel::panelName)
      .Field("CloseEvent", &UiPanel::CloseEvent)
      .Op("Open", &UiPanel::Open)
      .Op("Close", &UiPanel::Close);
}

void HideUnderPanel::Update() {
  const bool hide = UiPanel::IsOpen(panelName);
  // Targets are switched only when the named panel opens or closes, not every frame, so changes
  // made to them in between stand.
  if (hide == hidden_) return;
  hidden_ = hide;
  for (const Ref<GameObject>& target : targets) {
    if (target) target->SetActive(!hide);
  }
}

void HideUnderPanel::Describe(TypeBuilder<HideUnderPanel>& t) {
  t.Field("panelName", &HideUnderPanel::panelName).Field("targets", &HideUnderPanel::targets);
}

}  // namespace swell
