#include "game/game_systems.h"

#include <memory>

#include "game/position_trace.h"
#include "platform/anim/animation_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/fx/effects_setup.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_system.h"
#include "platform/store/current_store.h"
#include "platform/text/text_measure.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace swell {

namespace {
// Settles the save when a scene goes, so SQLite never stalls a play frame with
// a checkpoint of its own, and the backup follows each played level (a level
// ends with a scene change).
class StoreCheckpointer final : public EngineSystem {
 public:
  void OnPhase(FramePhase) override {}
  void OnSceneUnloading(Scene&) override { SettleSave(); }
};
}  // namespace

void SettleSave() {
  KeyValueStore& store = Store::Current();
  if (store.PendingChangeCount() > 0) store.Flush();
  if (store.Checkpoint()) store.Backup();
}

void InstallAssetLoaders(Engine& engine) {
  InstallAudio(engine, /*headless=*/true);
  InstallAnimation(engine);
}

void InstallSystems(Engine& engine, const SystemOptions& options) {
  InputService& input = InstallInput(engine);
  // The one place the safe area reaches the UI.
  InstallUi(engine, &input.input())
      .SetSafeArea({static_cast<float>(options.safeTop), static_cast<float>(options.safeBottom)});
  InstallTweens(engine);
  InstallPhysics(engine);
  InstallAnimation(engine);
  InstallEffects(engine);
  InstallAudio(engine, options.headless);
  engine.AddSystem(std::make_unique<StoreCheckpointer>());
  if (options.tracePositions > 0) {
    engine.AddSystem(std::make_unique<PositionTracer>(options.tracePositions));
  }
}

}  // namespace swell
