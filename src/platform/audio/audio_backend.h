#pragma once
// What the engine asks of a sound output. The engine itself keeps every
// source's logical state (playing or not, in the time it is advanced), so a
// backend only makes the noise. Voices are numbered from 0 and reused.
#include <memory>

#include "platform/audio/audio_clip.h"

namespace swell {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Starts `clip` on `voice` from its beginning, cutting what the voice played.
  virtual void Start(int voice, const AudioClipPtr& clip, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Holds every voice where it is (and voices started while held) until released.
  virtual void SetPaused(bool /*paused*/) {}
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// Opens the default audio device through SDL_mixer, falling back to SDL's
// "dummy" driver; nullptr when neither opens or another engine holds the mixer.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend();
// For a process about to exit: the mixer's sound device, when one is open, is
// left for the exit to close. Closing it makes SDL wait for the queued sound
// to drain (two buffers, about 46 ms with ALSA) after the last frame; the
// voices still stop at once. Nothing opens the mixer again afterwards.
void LeaveSoundDeviceToProcessExit();

}  // namespace swell
