#pragma once
// The scene's sound-effect player: plays short effects on a fixed set of audio
// sources placed in the scene, so several effects can sound at once without
// creating sources while playing. Reached as SEManager::Instance().
//
//   SEManager::Instance()->Play(coinClip);                 // priority 0, volume 0.5
//   SEManager::Instance()->Play(clapClip, uint8_t{200});   // only over sources of priority >= 200
//   SEManager::Instance()->Play(hitClip, 0.25f);           // priority 0, a quarter volume
//
// A free source (not playing) is taken first, in list order; when all are busy,
// the first whose own priority number is at least the effect's is cut off and
// reused. When none qualifies (or the list is empty) nothing plays.
#include <cstdint>
#include <vector>

#include "foundation/singleton/singleton_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"

namespace swell {

template <class T>
class TypeBuilder;

class SEManager : public SingletonBehaviour<SEManager> {
 public:
  static constexpr float DEFAULT_VOLUME = 0.5f;

  // The sources available for effects, in order of preference.
  std::vector<Ref<AudioSource>> audioSources;
  // The source the last search chose; none when it found nothing.
  Ref<AudioSource> audioSource;

  void Play(SoundClip* clip);
  void Play(SoundClip* clip, uint8_t priority);
  void Play(SoundClip* clip, float volume);

  static void Describe(TypeBuilder<SEManager>& t);

 private:
  AudioSource* SearchAudioSource(int priority);
  void PlayOn(SoundClip* clip, int priority, float volume);
};

}  // namespace swell
