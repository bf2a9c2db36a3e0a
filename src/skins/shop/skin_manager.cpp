/*
 * Starts up one skin shop and passes its selections on. SkinManager::Start loads the unlock list,
 * has the buttons built from it, finds the button of the stored selection and fires StartEvent.
 * SkinChangeSaver and SkinManagerCompleteEvent add their listeners in their own Start, which
 * therefore has to run before the manager's. The first then stores selections under the manager's
 * id, and the second compares the unlock list each frame until the whole catalogue is in it.
 */
#include "skins/shop/skin_manager.h"

#include "foundation/save/save_util.h"
#include "foundation/save/save_util_t.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "skins/records/skin_id_storage.h"
#include "skins/shop/skin_button_creator.h"

namespace swell {

std::vector<SkinID> SkinManager::LoadUnlocks() const {
  auto loaded = SaveUtilT<SkinID>::LoadList(flagId, defaultUnlocks);
  if (loaded.Ok()) return std::move(loaded).Value();
  Log::Warning("SkinManager: the stored list under \"" + SaveIdKey(flagId) + "\" cannot be read (" +
               loaded.Error() + "); using the default unlocks.");
  return defaultUnlocks;
}

void SkinManager::Start() {
  Unlocks = LoadUnlocks();
  // The buttons call the listeners registered by now; later ones hear only Select.
  Event<SkinButton*> listeners = SelectEvent;
  SkinButton::SelectCallback onPress = [listeners](SkinButton* button) {
    listeners.Invoke(button);
  };
  if (creator) {
    creator->Create(skins.Get(), Unlocks, Buttons, onPress);
    // Comes after Create because the catalogue is read from Buttons: with no buttons, every stored
    // id would count as unknown.
    ReportDamagedList();
  } else {
    Log::Error(gameObject().name() + ": SkinManager has no creator.");
  }
  // The first default is the fallback selection below, and front() needs a non-empty list.
  // Returning here leaves StartEvent unfired and the object's active state as it was.
  if (defaultUnlocks.empty()) {
    Log::Error(gameObject().name() + ": SkinManager needs at least one default unlock.");
    return;
  }
  const int32_t selected = SaveUtil::LoadInt(id, static_cast<int32_t>(defaultUnlocks.front()));
  SkinButton* startButton = nullptr;
  for (SkinButton* button : Buttons) {
    if (button->Skin() != nullptr && static_cast<int32_t>(button->Skin()->ID()) == selected) {
      startButton = button;
      break;
    }
  }
  // startButton is null when no button carries the stored id, so StartEvent listeners must accept
  // null.
  StartEvent.Invoke(startButton);
  gameObject().SetActive(activateOnAwake);
}

UnlockCount SkinManager::CountStoredUnlocks() const {
  std::vector<SkinID> catalogue;
  for (const SkinButton* button : Buttons) {
    if (button != nullptr && button->Skin() != nullptr) catalogue.push_back(button->Skin()->ID());
  }
  return CountUnlocks(Unlocks, catalogue);
}

bool SkinManager::AllUnlocked() const {
  return CountStoredUnlocks().AllUnlocked();
}

void SkinManager::ReportDamagedList() const {
  const UnlockCount count = CountStoredUnlocks();
  if (!count.Damaged()) return;
  Log::Warning("SkinManager: the stored list under \"" + SaveIdKey(flagId) + "\" holds " +
               std::to_string(count.repeated) + " repeated and " + std::to_string(count.unknown) +
               " unknown skin id(s); they are ignored.");
}

void SkinChangeSaver::Start() {
  if (!manager) return;
  Ref<SkinManager> watched = manager;
  manager->SelectEvent.Add([watched](SkinButton* button) {
    // Locked skins are announced too when tried on; leaving them out keeps the last unlocked
    // selection in the store for the next start.
    if (button == nullptr || !button->Unlocked() || button->Skin() == nullptr || !watched) return;
    SaveUtil::SaveInt(watched->ID(), static_cast<int32_t>(button->Skin()->ID()));
  });
}

void SkinManagerCompleteEvent::Start() {
  if (!manager) return;
  Ref<SkinManagerCompleteEvent> self(this);
  // Until StartEvent the list and the buttons may not be filled, so Update waits for this flag.
  manager->StartEvent.Add([self](SkinButton*) {
    if (SkinManagerCompleteEvent* e = self.Get()) e->managerStarted = true;
  });
}

void SkinManagerCompleteEvent::Update() {
  if (!managerStarted || done || !manager) return;
  // Counted again only when the list changed: counting builds sets, and an
  // empty list never completes the shop.
  if (manager->Unlocks == counted_) return;
  // Remembered before the check, so an incomplete list is not counted again on the next frame.
  counted_ = manager->Unlocks;
  if (!manager->AllUnlocked()) return;
  // Set before the listeners run, so they already see Done() as true.
  done = true;
  Event.Invoke();
}

void SkinManager::Describe(TypeBuilder<SkinManager>& t) {
  t.Field("activateOnAwake", &SkinManager::activateOnAwake)
      .Field("id", &SkinManager::id)
      .Field("flagId", &SkinManager::flagId)
      .Field("skins", &SkinManager::skins)
      .Field("defaultUnlocks", &SkinManager::defaultUnlocks)
      .Field("creator", &SkinManager::creator);
}

void SkinChangeSaver::Describe(TypeBuilder<SkinChangeSaver>& t) {
  t.Field("manager", &SkinChangeSaver::manager);
}

void SkinManagerCompleteEvent::Describe(TypeBuilder<SkinManagerCompleteEvent>& t) {
  t.Field("manager", &SkinManagerCompleteEvent::manager)
      .Field("Event", &SkinManagerCompleteEvent::Event);
}

}  // namespace swell
