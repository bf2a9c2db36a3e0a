#pragma once
// Where a run's wall-clock time goes, for `swellsprint --timings`: start-up
// split by phase, then frame statistics. A diagnostic only: nothing here ever
// reaches the game, the trace or a test's assertion, and with timings off
// (the default) every call is one branch.
//
//   StartupTimings::Enable();
//   { StartupTimings::Scope s(StartupPhase::Assets); ...load... }
//   StartupTimings::EndStartup();      // after the first frame is out
//   StartupTimings::RecordFrame(sec);  // each frame
//   std::fputs(StartupTimings::Report().c_str(), stderr);
//
// Phases are exclusive: time inside a nested scope counts for the inner phase
// only, so the phases add up to the whole start-up.
#include <string>

namespace swell {

enum class StartupPhase {
  ProcessStart,  // exec to main: loading and relocating the shared libraries
  Assets,        // reading and building templates and data assets
  SceneBuild,    // building the first scene's objects (its assets excluded)
  Audio,         // the audio system and sound clips
  Fonts,         // font discovery and font files
  Window,        // the window and its GL context
  FirstFrame,    // the first frame, until it is presented
  Other,         // everything else between main and the first frame
};
inline constexpr int kStartupPhaseCount = 8;

class StartupTimings {
 public:
  // Starts the clock at main; the time before main is this process's CPU time
  // so far (before main the process only maps and relocates its libraries).
  static void Enable();
  static bool Enabled();

  class Scope {
   public:
    explicit Scope(StartupPhase phase);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool active_;
    StartupPhase previous_ = StartupPhase::Other;
  };

  // Closes the start-up at the first presented frame; later calls do nothing.
  static void EndStartup();
  // One frame's duration in seconds (the frame loop's own work), recorded once
  // the frame is shown; the second one also marks "start to second frame".
  static void RecordFrame(double seconds);
  // Milliseconds spent in a phase so far.
  static double PhaseMilliseconds(StartupPhase phase);
  // The printable split and frame statistics.
  static std::string Report();
};

const char* StartupPhaseName(StartupPhase phase);

}  // namespace swell
