#pragma once
// The shop's hub for one skin slot: at start-up it loads the unlocked skins
// and the selection from the store, has its creator build the buttons, and
// announces the stored selection (StartEvent); afterwards it relays every
// selection (SelectEvent). SkinChangeSaver stores unlocked selections;
// SkinManagerCompleteEvent fires once every skin is unlocked.
#include <vector>

#include "foundation/save/save_id.h"
#include "platform/core/callback_list.h"
#include "platform/core/component.h"
#include "skins/records/skin.h"
#include "skins/shop/skin_button.h"
#include "skins/shop/unlock_count.h"

namespace swell {

template <class T>
class TypeBuilder;
class SkinButtonCreator;

class SkinManager : public Behaviour {
 public:
  bool activateOnAwake = true;

  std::vector<SkinButton*> Buttons;
  std::vector<SkinID> Unlocks;
  Event<SkinButton*> StartEvent;
  Event<SkinButton*> SelectEvent;

  SaveID ID() const { return id; }
  SaveID FlagID() const { return flagId; }
  const Skins* Catalogue() const { return skins.Get(); }

  void Start() override;
  void Select(SkinButton* button) { SelectEvent.Invoke(button); }
  // Every skin of the catalogue (every button's; there is at least one) is in
  // the unlock list, counted by distinct known ids (unlock_count.h).
  bool AllUnlocked() const;
  UnlockCount CountStoredUnlocks() const;

  static void Describe(TypeBuilder<SkinManager>& t);

 private:
  // The stored unlock list, or the defaults (with one log line naming the
  // key) when the stored text cannot be read; an unreadable text stays in
  // the store until the next unlock writes the list again.
  std::vector<SkinID> LoadUnlocks() const;
  // Says once when the unlock list holds an id twice or ids of no button.
  void ReportDamagedList() const;

  SaveID id = SaveID::None;
  SaveID flagId = SaveID::None;
  Ref<Skins> skins;
  std::vector<SkinID> defaultUnlocks;
  Ref<SkinButtonCreator> creator;
};

class SkinChangeSaver : public Behaviour {
 public:
  void Start() override;
  static void Describe(TypeBuilder<SkinChangeSaver>& t);

 private:
  Ref<SkinManager> manager;
};

class SkinManagerCompleteEvent : public Behaviour {
 public:
  CallbackList Event;

  void Start() override;
  void Update() override;
  bool Done() const { return done; }

  static void Describe(TypeBuilder<SkinManagerCompleteEvent>& t);

 private:
  Ref<SkinManager> manager;
  bool managerStarted = false;
  bool done = false;
  std::vector<SkinID> counted_;  // the unlock list last counted
};

}  // namespace swell
