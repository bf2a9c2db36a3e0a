#pragma once
// The engine a game-content fuzz target loads into: the game's classes, the
// asset loaders and (for targets that play what they build) physics. Made
// once per process and kept, as libFuzzer runs every input in one process.
#include <cstdlib>

#include "game/game_systems.h"
#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"

inline swell::Engine* MakeFuzzGameEngine(bool withPhysics) {
  using namespace swell;
  const char* assets = std::getenv("SWELL_ASSETS");
  RegisterGameTypes();
  LogCapture quiet;
  auto* engine = new Engine(EngineConfig{assets != nullptr ? assets : SWELL_FUZZ_ASSETS});
  InstallAssetLoaders(*engine);
  if (withPhysics) InstallPhysics(*engine);
  return engine;
}
