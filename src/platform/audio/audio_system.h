#pragma once
// The engine system that owns the AudioEngine of a run. It advances the
// engine once per frame, at the end of the frame, by the frame's unscaled
// delta: a sound started anywhere in frame N (an Update, a tween callback, a
// trigger contact) has frame N's step counted, so it is no longer playing in
// the frame that begins its length later, whatever phase started it.
//
//   InstallAudio(engine, /*headless=*/true);   // loader for "sounds/..." + this system
//   AudioListener::SetVolume(0);                // the sound option: every source muted
#include <memory>

#include "platform/audio/audio_engine.h"
#include "platform/core/engine.h"

namespace swell {

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(AudioEngineOptions options = {});
  // Uses the given backend (tests pass their own doubles).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  AudioEngine& audio() { return audio_; }
  // With `deviceLater`, the device opens at the end of the second frame, once
  // the first one is shown: opening it (SDL_mixer, the sound server or ALSA's
  // device probe) takes 10 to 120 ms that the first picture does not wait for.
  void OnPhase(FramePhase phase) override;

 private:
  AudioEngine audio_;
  int framesEnded_ = 0;
};

// The listener's global volume, over every source of the current engine.
// Without an AudioSystem it reads 1 and setting it does nothing.
class AudioListener {
 public:
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};

// Registers the audio component classes (AudioSource, SoundClip).
void RegisterAudioTypes();
// Registers the types and the SoundClip loader, and adds the AudioSystem (once):
// headless runs use the null backend and never touch SDL; the others open
// the sound device after their first frame.
AudioSystem& InstallAudio(Engine& engine, bool headless);

}  // namespace swell
