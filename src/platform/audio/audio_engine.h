#pragma once
// The sound engine: audio sources (voices) that each play one clip at a time,
// and the listener's global volume.
//
//   AudioEngine audio;                       // device, or silent when there is none
//   AudioVoice voice = audio.CreateVoice();
//   voice.SetClip(clip); voice.SetPriority(128); voice.Play();
//   audio.Update(unscaledDt);                // once per frame
//
// A source counts as playing from Play() until its clip's length has passed in
// the time given to Update(), or until Stop(). This holds for every backend, so
// game logic (which source is free?) is the same with a device, headless and
// in replays. Backends: SDL_mixer with a channel per source, or null.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace swell {

class AudioBackend;

// A source by index and generation; it reads as invalid once released.
struct AudioSourceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no source
  explicit operator bool() const { return generation != 0; }
  bool operator==(const AudioSourceId&) const = default;
};

// The settings and state of one source.
struct AudioSourceState {
  AudioClipPtr clip;
  float volume = 1;    // 0..1
  int priority = 128;  // 0 most important .. 255 least
  bool playing = false;
  double remaining = 0;  // seconds of the clip still to play
};

enum class AudioBackendKind { Null, Mixer };

struct AudioEngineOptions {
  // Null backend without trying a device (tests, bots, servers).
  bool headless = false;
  // Starts silent (null backend) and opens the device at OpenDevice(): a
  // window's run opens it once its first frame is shown.
  bool deviceLater = false;
};

class AudioVoice;

class AudioEngine {
 public:
  explicit AudioEngine(AudioEngineOptions options = {});
  // Uses the given backend (tests use their own doubles).
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  const char* BackendName() const;
  // With `deviceLater`: opens the sound device now (once; it stays silent
  // when none opens). Sources already playing keep their state but are not heard.
  void OpenDevice();

  AudioSourceId CreateSource();
  // Stops the source and frees its slot; later calls with the id do nothing.
  void ReleaseSource(AudioSourceId id);
  bool IsValid(AudioSourceId id) const;
  // Owns a new source and releases it when destroyed.
  AudioVoice CreateVoice();

  // Nullptr for an invalid id.
  const AudioSourceState* State(AudioSourceId id) const;
  // A new clip stops what the source was playing.
  void SetClip(AudioSourceId id, AudioClipPtr clip);
  void SetVolume(AudioSourceId id, float volume);
  void SetPriority(AudioSourceId id, int priority);
  bool IsPlaying(AudioSourceId id) const;
  // Plays the source's clip from the start, cutting what it played. Without a clip it does nothing.
  void Play(AudioSourceId id);
  void Stop(AudioSourceId id);

  // The listener's global volume (0..1), applied over every source.
  float ListenerVolume() const;
  void SetListenerVolume(float volume);

  // Paused, every source holds where it is: Update counts no time for it and
  // the device stays silent, until unpaused. Play and Stop still work.
  bool Paused() const;
  void SetPaused(bool paused);

  // Advances playing sources by unscaled seconds (none while paused).
  void Update(double unscaledDt);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// Owner of one source. It stays safe to use after the engine is gone (it then does nothing).
class AudioVoice {
 public:
  AudioVoice() = default;
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  AudioSourceId Id() const { return id_; }
  explicit operator bool() const;

  AudioClipPtr Clip() const;
  void SetClip(AudioClipPtr clip);
  float Volume() const;
  void SetVolume(float volume);
  int Priority() const;
  void SetPriority(int priority);
  bool IsPlaying() const;
  void Play();
  void Stop();
  void Release();

 private:
  friend class AudioEngine;
  AudioVoice(std::weak_ptr<AudioEngine::Impl> engine, AudioSourceId id)
      : engine_(std::move(engine)), id_(id) {}
  std::weak_ptr<AudioEngine::Impl> engine_;
  AudioSourceId id_;
};

}  // namespace swell
