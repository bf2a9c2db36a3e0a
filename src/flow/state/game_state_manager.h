#pragma once
// The phase of a level: five callback lists (ready, start, end, completed,
// failed) and the flags its own listeners keep in step with them. It orders
// nothing itself: whoever fires a list decides when.
#include "foundation/singleton/singleton_behaviour.h"
#include "platform/core/callback_list.h"

namespace swell {

template <class T>
class TypeBuilder;

class GameStateManager : public SingletonBehaviour<GameStateManager> {
 public:
  static constexpr float WAIT_FAILED_SECOND = 1.0f;
  static constexpr float WAIT_COMPLETED_SECOND = 1.0f;

  CallbackList ReadyEvent;
  CallbackList StartEvent;
  CallbackList EndEvent;
  CallbackList CompletedEvent;
  CallbackList FailedEvent;

  bool IsPlaying() const { return isPlaying_; }
  bool Resulted() const { return resulted_; }
  bool CompleteFlag() const { return completeFlag_; }

  void ChangeCompleteFlag(bool isOn) { completeFlag_ = isOn; }
  void InvokeResultEvent();

  void Start() override;

  static void Describe(TypeBuilder<GameStateManager>& t);

 private:
  bool isPlaying_ = false;
  bool resulted_ = false;
  bool completeFlag_ = false;
};

// Repeats the manager's phase changes on its own lists and fires the
// manager's lists, so scene data never needs a reference to the manager.
class GameStateManagerController : public Behaviour {
 public:
  CallbackList ReadyEvent;
  CallbackList StartEvent;
  CallbackList EndEvent;
  CallbackList CompletedEvent;
  CallbackList FailedEvent;

  void Start() override;

  void InvokeReady();
  void InvokeStart();
  void InvokeEnd();
  void InvokeCompleted();
  void InvokeFailed();

  static void Describe(TypeBuilder<GameStateManagerController>& t);
};

}  // namespace swell
