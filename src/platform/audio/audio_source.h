#pragma once
// A scene component that plays one SoundClip at a time through the audio
// engine of the AudioSystem. Its editor fields are the truth for its settings;
// the engine source (an AudioVoice) mirrors them and keeps the playing state.
//
//   source->SetClip(coin); source->SetVolume(0.5f); source->Play();
//   source->isPlaying();   // true until the clip's length has passed in unscaled time
//
// A disabled source (or one on an inactive object) stops and ignores Play().
// Without an installed AudioSystem a source is silent and never plays.
#include <cstdint>

#include "platform/audio/audio_engine.h"
#include "platform/audio/sound_clip.h"
#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class AudioSource : public Behaviour {
 public:
  SoundClip* clip() const { return clip_.Get(); }
  // A different clip stops what the source was playing.
  void SetClip(SoundClip* clip);
  float volume() const { return volume_; }
  // Clamped to 0..1; applies at once, also to the sound playing.
  void SetVolume(float volume);
  // 0 most important .. 255 least; clamped.
  int priority() const { return priority_; }
  void SetPriority(int priority);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  bool isPlaying() const;
  // Plays the clip from its start, cutting what the source played.
  void Play();
  void Stop();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnValidate() override;

  static void Describe(TypeBuilder<AudioSource>& t);

 private:
  // Creates the engine source on first need; nullptr without an AudioSystem.
  AudioVoice* Voice();
  void ClampFields();
  // Brings the engine source in line with the fields (after loads, copies, edits).
  void SyncVoice();

  Ref<SoundClip> clip_;
  float volume_ = 1.0f;
  int32_t priority_ = 128;
  bool playOnAwake_ = false;
  AudioVoice voice_;
};

}  // namespace swell
