/*
 * Carries level phases from whoever fires them to whoever listens. The manager owns the main
 * lists, and listeners added in its Start keep isPlaying_ and resulted_ up to date. The controller
 * works both ways: its Invoke methods fire the manager's lists, and the relays added in its Start
 * repeat each manager event on the controller's own list. Both Start methods must have run before
 * a phase is fired, or the flags and relays miss it.
 */
#include "flow/state/game_state_manager.h"

#include "platform/core/trace.h"
#include "platform/core/type_registry.h"

namespace swell {

void GameStateManager::Start() {
  ReadyEvent.AddListener([] { TraceEvent("state.ready"); });
  StartEvent.AddListener([this] {
    TraceEvent("state.start");
    isPlaying_ = true;
  });
  // Ending stops play but leaves resulted_ alone; only the completed and failed listeners set it,
  // and nothing here clears it again.
  EndEvent.AddListener([this] {
    TraceEvent("state.end");
    isPlaying_ = false;
  });
  CompletedEvent.AddListener([this] {
    TraceEvent("state.completed");
    isPlaying_ = false;
    resulted_ = true;
  });
  FailedEvent.AddListener([this] {
    TraceEvent("state.failed");
    isPlaying_ = false;
    resulted_ = true;
  });
}

// The flag starts false, so the result is a failure unless ChangeCompleteFlag(true) was called
// first.
void GameStateManager::InvokeResultEvent() {
  if (completeFlag_) {
    CompletedEvent.Invoke();
  } else {
    FailedEvent.Invoke();
  }
}

void GameStateManager::Describe(TypeBuilder<GameStateManager>& t) {
  using Self = GameStateManager;
  t.Field("ReadyEvent", &Self::ReadyEvent)
      .Field("StartEvent", &Self::StartEvent)
      .Field("EndEvent", &Self::EndEvent)
      .Field("CompletedEvent", &Self::CompletedEvent)
      .Field("FailedEvent", &Self::FailedEvent)
      .Op("ChangeCompleteFlag", &Self::ChangeCompleteFlag)
      .Op("InvokeResultEvent", &Self::InvokeResultEvent);
}

void GameStateManagerController::Start() {
  GameStateManager* m = GameStateManager::Instance();
  if (m == nullptr) return;
  Ref<GameStateManagerController> self(this);
  // Takes a pointer to one of the controller's lists and returns a listener that fires that list.
  // The listener holds a Ref, so it does nothing once the controller is gone.
  auto relay = [self](CallbackList GameStateManagerController::*list) {
    return [self, list] {
      if (self) (self.Get()->*list).Invoke();
    };
  };
  // InvokeReady fires the manager's list, whose relay then fires this controller's ReadyEvent. A
  // listener on that own list must not call InvokeReady, as it would start the same round again;
  // the other four phases work alike.
  m->ReadyEvent.AddListener(relay(&GameStateManagerController::ReadyEvent));
  m->StartEvent.AddListener(relay(&GameStateManagerController::StartEvent));
  m->EndEvent.AddListener(relay(&GameStateManagerController::EndEvent));
  m->CompletedEvent.AddListener(relay(&GameStateManagerController::CompletedEvent));
  m->FailedEvent.AddListener(relay(&GameStateManagerController::FailedEvent));
}

namespace {
// Looks the manager up on every call instead of keeping a pointer, and drops the request silently
// when there is none.
template <class F>
void WithManager(F f) {
  if (GameStateManager* m = GameStateManager::Instance()) f(*m);
}
}  // namespace

void GameStateManagerController::InvokeReady() {
  WithManager([](GameStateManager& m) { m.ReadyEvent.Invoke(); });
}
void GameStateManagerController::InvokeStart() {
  WithManager([](GameStateManager& m) { m.StartEvent.Invoke(); });
}
void GameStateManagerController::InvokeEnd() {
  WithManager([](GameStateManager& m) { m.EndEvent.Invoke(); });
}
void GameStateManagerController::InvokeCompleted() {
  WithManager([](GameStateManager& m) { m.CompletedEvent.Invoke(); });
}
void GameStateManagerController::InvokeFailed() {
  WithManager([](GameStateManager& m) { m.FailedEvent.Invoke(); });
}

void GameStateManagerController::Describe(TypeBuilder<GameStateManagerController>& t) {
  using Self = GameStateManagerController;
  t.Field("ReadyEvent", &Self::ReadyEvent)
      .Field("StartEvent", &Self::StartEvent)
      .Field("EndEvent", &Self::EndEvent)
      .Field("CompletedEvent", &Self::CompletedEvent)
      .Field("FailedEvent", &Self::FailedEvent)
      .Op("InvokeReady", &Self::InvokeReady)
      .Op("InvokeStart", &Self::InvokeStart)
      .Op("InvokeEnd", &Self::InvokeEnd)
      .Op("InvokeCompleted", &Self::InvokeCompleted)
      .Op("InvokeFailed", &Self::InvokeFailed);
}

}  // namespace swell
