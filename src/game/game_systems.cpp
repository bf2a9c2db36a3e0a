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
// Checkpoints the save's write-ahead log when a scene goes, so SQLite never
// stalls a play frame with a checkpoint of its own, then refreshes the save's
// backup (after each played level, since a level ends with a scene change).
// Changes a failed flush kept (a full disk) get another try first.
class StoreCheckpointer final : public EngineSystem {
 public:
  void OnPhase(FramePhase) override {}
  void OnSceneUnloading(Scene&) override {
    if (Store::Current().PendingChangeCount() > 0) Store::Current().Flush();
    if (Store::Current().Checkpoint()) Store::Current().Backup();
  }
};
}  // namespace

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
