#pragma once
#include "app/command_line.h"

namespace swell {
class Engine;

// Adds the engine systems (tweens, physics, audio, ...) a run needs.
void InstallSystems(Engine& engine, const AppOptions& options);
// Lets the asset database build the kinds of asset the platform layers define.
void InstallAssetLoaders(Engine& engine);
// Plays: a window, or headless at a fixed step. Returns the process exit status.
int RunGame(const AppOptions& options);
int RunPrefs(const AppOptions& options);
}  // namespace swell
