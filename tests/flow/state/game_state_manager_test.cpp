/*
 * Fires the manager's events and reads back its three flags, then checks that controllers pass
 * events both to and from the manager. The fixture loads one manager and two controllers and runs
 * a frame before anything fires, since a listener hears only what is fired after it subscribes.
 */
#include "flow/state/game_state_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_types.h"
#include "support/engine_fixture.h"

namespace swell {
namespace {

class GameState : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterFlowTypes();
    scene_ = &LoadScene(R"({"objects": [
      {"name": "State", "components": [{"type": "GameStateManager"}]},
      {"name": "Relay1", "components": [{"type": "GameStateManagerController"}]},
      {"name": "Relay2", "components": [{"type": "GameStateManagerController"}]}
    ]})");
    engine().Frame();  // everyone subscribes before the first frame
    m_ = GameStateManager::Instance();
  }
  // The defaulted comparison covers all three flags, so each check also proves that the other two
  // did not move.
  struct Flags {
    bool playing, resulted, complete;
    bool operator==(const Flags&) const = default;
  };
  Flags Now() const { return {m_->IsPlaying(), m_->Resulted(), m_->CompleteFlag()}; }

  Scene* scene_ = nullptr;
  GameStateManager* m_ = nullptr;
};

TEST_F(GameState, FlagsFollowThePhases) {
  ASSERT_NE(m_, nullptr);
  m_->ReadyEvent.Invoke();
  EXPECT_EQ(Now(), (Flags{false, false, false}));
  m_->StartEvent.Invoke();
  EXPECT_EQ(Now(), (Flags{true, false, false}));
  // Ending stops play but is not yet a result; `resulted` turns true only with the failure that
  // follows.
  m_->EndEvent.Invoke();
  EXPECT_EQ(Now(), (Flags{false, false, false}));
  m_->FailedEvent.Invoke();
  EXPECT_EQ(Now(), (Flags{false, true, false}));
}

TEST_F(GameState, FailedWithoutAnEndStillResults) {
  m_->StartEvent.Invoke();
  m_->FailedEvent.Invoke();
  EXPECT_EQ(Now(), (Flags{false, true, false}));
}

TEST_F(GameState, ResultEventFollowsTheCompleteFlagWithoutResettingIt) {
  int completed = 0, failed = 0;
  m_->CompletedEvent.AddListener([&] { ++completed; });
  m_->FailedEvent.AddListener([&] { ++failed; });
  // The complete flag starts false, so the first result counts as a failure. Once set it stays
  // set, and both later calls count as completed.
  m_->InvokeResultEvent();
  EXPECT_EQ(failed, 1);
  m_->ChangeCompleteFlag(true);
  m_->InvokeResultEvent();
  m_->InvokeResultEvent();
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(m_->CompleteFlag());
}

TEST_F(GameState, EveryControllerRelaysWhatAnyControllerFires) {
  auto* relay1 = Find(*scene_, "Relay1")->GetComponent<GameStateManagerController>();
  auto* relay2 = Find(*scene_, "Relay2")->GetComponent<GameStateManagerController>();
  int seen1 = 0, seen2 = 0, started = 0;
  relay1->CompletedEvent.AddListener([&] { ++seen1; });
  relay2->CompletedEvent.AddListener([&] { ++seen2; });
  relay2->StartEvent.AddListener([&] { ++started; });
  // The call goes through the manager and comes back to both controllers. The one that fired it
  // hears it once, not twice.
  relay1->InvokeCompleted();
  EXPECT_EQ(seen1, 1);
  EXPECT_EQ(seen2, 1);
  EXPECT_TRUE(m_->Resulted());
  relay2->InvokeStart();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(m_->IsPlaying());
}

TEST_F(GameState, AControllerStartedLaterRelaysOnlyWhatComesAfter) {
  m_->ReadyEvent.Invoke();
  auto* late = scene_->CreateObject("Late").AddComponent<GameStateManagerController>();
  int ready = 0;
  late->ReadyEvent.AddListener([&] { ++ready; });
  // The new controller is subscribed by the end of this frame. The count staying at 0 shows that
  // the earlier Ready is not replayed to it.
  engine().Frame();
  EXPECT_EQ(ready, 0);
  m_->ReadyEvent.Invoke();
  EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace swell
