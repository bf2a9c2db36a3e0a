#pragma once
// One run of the game, shaped for any shell: the process-wide set-up (the
// game's classes, the save, analytics, the trace), the engine with the game's
// systems, the first scene, and the teardown. The shell owns the frames: a
// blocking loop on the desktop, one call per animation frame in a browser.
//
//   GameSession session(options);
//   if (!session.Begin()) ...;
//   Engine& engine = session.OpenEngine(config);   // then the shell's own systems
//   if (!session.Start()) ...;
//   while (...) engine.Frame(dt);
//   session.End();
#include <memory>
#include <string>

#include "game/game_systems.h"
#include "platform/core/engine.h"
#include "platform/store/save_lock.h"

namespace swell {

struct SessionOptions {
  std::string dataDir;      // the save's folder (empty: the default data folder)
  std::string tracePath;    // empty: no trace
  std::string inputScript;  // an input script to play instead of live input (empty: none)
  std::string scene;        // the first scene (empty: the build's first, "Game" for a demo)
  bool demo = false;
  int level = -1;     // play layout N instead of the stored level (-1: the stored level)
  bool shop = false;  // start with the skin shop open over the first scene
  SystemOptions systems;
};

// The data folder a run uses: `given`, or the default one when it is empty.
std::string DataDirOr(const std::string& given);

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  // Ends the session if the shell did not.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Process-wide set-up: the game's classes, the save (locked for the
  // session: one save, one game), analytics and the trace. False (with the
  // reason printed) when the trace file cannot be written or another game
  // holds the save; ExitStatus() then says which.
  bool Begin();
  // The exit status for a Begin that failed: 2 for the trace, 1 for a save in use.
  int ExitStatus() const { return saveInUse_ ? 1 : 2; }
  // The engine of the run with the game's systems installed (after Begin).
  Engine& OpenEngine(const EngineConfig& config);
  // The frame rate, the input script and the first scene, then the level and
  // the shop asked for; false (with every problem printed) when the run cannot start.
  bool Start();
  // The scene Start loads.
  std::string FirstScene() const;
  // True once the running game met content it cannot play (a layout that
  // fails to load, say; the problems are logged as they are found); says so
  // once on stderr. The shell then ends the run with exit 2.
  bool Refused();
  // Closes the engine, saves what is pending (and the save's backup), lets go
  // of the save and closes the trace; false when the trace or an analytics
  // report could not be written in full.
  bool End();

  Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return dataDir_; }

 private:
  bool LoadInputScript();
  bool OpenShopAtStart();

  SessionOptions options_;
  std::string dataDir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SaveLock> lock_;
  bool begun_ = false;
  bool saveInUse_ = false;
  bool saidRefused_ = false;
};

}  // namespace swell
