/*
 * Connects a scene component's fields to a voice in the audio engine. Setters store and clamp a
 * value, then SyncVoice copies all the settings to the voice, which is created on first need. Play
 * syncs before it starts the sound, so changes made directly to the fields are picked up too.
 * Enabling may start playback, disabling stops it, and destruction gives the voice back.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("priority", &AudioSource::priority_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

// The warning flag is static, so it is logged once per process rather than once per source.
// Nothing is cached on failure, so a system installed later is still found.
AudioVoice* AudioSource::Voice() {
  if (voice_) return &voice_;
  AudioSystem* system = FindSystem<AudioSystem>();
  if (system == nullptr) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("AudioSource: no AudioSystem is installed, so audio sources stay silent.");
    }
    return nullptr;
  }
  voice_ = system->audio().CreateVoice();
  return &voice_;
}

void AudioSource::ClampFields() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  priority_ = std::clamp(priority_, 0, 255);
}

// With no clip assigned, `samples` is null and the voice's clip is cleared.
void AudioSource::SyncVoice() {
  AudioVoice* voice = Voice();
  if (voice == nullptr) return;
  SoundClip* asset = clip_.Get();
  AudioClipPtr samples = asset != nullptr ? asset->audioClip() : nullptr;
  // Setting a clip stops the voice, so this is skipped when the clip is unchanged; otherwise a
  // volume change would cut the sound.
  if (voice->Clip() != samples) voice->SetClip(std::move(samples));
  voice->SetVolume(volume_);
  voice->SetPriority(priority_);
}

void AudioSource::SetClip(SoundClip* clip) {
  clip_ = clip;
  SyncVoice();
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume;
  ClampFields();
  SyncVoice();
}

void AudioSource::SetPriority(int priority) {
  priority_ = priority;
  ClampFields();
  SyncVoice();
}

bool AudioSource::isPlaying() const {
  return voice_ && voice_.IsPlaying();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + (attached() ? name() : std::string("?")) +
                 "': cannot play while disabled or inactive.");
    return;
  }
  SyncVoice();
  // Still empty after SyncVoice when no AudioSystem was found.
  if (voice_) voice_.Play();
}

void AudioSource::Stop() {
  if (voice_) voice_.Stop();
}

// Runs on every enable, so a source switched off and on again restarts its clip.
void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  voice_.Release();
}

// Fields can be changed without the setters, so the ranges are enforced again here. A source that
// has no voice yet doesn't get one just for being validated.
void AudioSource::OnValidate() {
  ClampFields();
  if (voice_) SyncVoice();
}

}  // namespace swell
