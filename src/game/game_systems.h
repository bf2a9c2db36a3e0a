#pragma once
// The engine systems a run of the game needs, installed the same way by every
// shell, test and benchmark.
namespace swell {
class Engine;

struct SystemOptions {
  bool headless = false;   // no audio device: sounds are played silently
  int tracePositions = 0;  // "runner.pos" trace events every K frames (0: off)
  // Screen pixels at the top and bottom that the UI keeps out of (--safe-area).
  int safeTop = 0;
  int safeBottom = 0;
};

// Adds the engine systems (tweens, physics, audio, ...) a run needs.
void InstallSystems(Engine& engine, const SystemOptions& options);
// Lets the asset database build the kinds of asset the platform layers define.
void InstallAssetLoaders(Engine& engine);
// At a quiet moment (a scene change, the end of a run): writes what a failed
// flush kept (a full disk since freed), checkpoints the save's write-ahead log
// and refreshes its backup.
void SettleSave();
}  // namespace swell
