#pragma once
// One panel at a time. A UiPanel marks the root of a modal screen (settings,
// the shop, the pause card, a result panel, the ad card): while its object is
// live the panel is open, the most recently opened open panel is the top one,
// and only the top panel takes taps (the UI system's pointer root).
//
// A panel the player asks for (`Open`, the shop button, a pause) first closes
// the open panels through their `CloseEvent`, and is refused while one that
// cannot be closed (an empty `CloseEvent`: a result panel) is open. A panel
// the flow shows (its object activated) closes every other one, hiding those
// that cannot be closed. Escape or Back closes the top panel (one that cannot
// be closed just takes the key), so the race's pause sees the key only when
// no panel is open. Every opening and closing is traced as `ui.panel` with
// `name` and `open`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace swell {

template <class T>
class TypeBuilder;

class UiPanel : public Behaviour {
 public:
  std::string panelName;
  // How the panel closes (hide its object, resume, unload its scene); empty:
  // the panel only goes with its screen.
  CallbackList CloseEvent;

  // Shows this panel's object, closing the open panel first; refused while a
  // panel that cannot be closed is open.
  void Open();
  void Close();
  bool Closable() const { return CloseEvent.GetPersistentEventCount() > 0; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Makes room for a panel about to open: closes the open panels that can be
  // closed; false (nothing changed) while one that cannot be closed is open.
  static bool MakeRoom();
  static bool AnyOpen();
  static bool IsOpen(std::string_view name);
  static UiPanel* Top();
  // Whether Escape or Back was taken by a panel in this frame.
  static bool BackTakenThisFrame();

  static void Describe(TypeBuilder<UiPanel>& t);

 private:
  bool open_ = false;
};

// Hides its `targets` while the panel named `panelName` is open, for things of
// the screen below that would otherwise show through it.
class HideUnderPanel : public Behaviour {
 public:
  std::string panelName;
  std::vector<Ref<GameObject>> targets;

  void Update() override;

  static void Describe(TypeBuilder<HideUnderPanel>& t);

 private:
  bool hidden_ = false;
};

}  // namespace swell
