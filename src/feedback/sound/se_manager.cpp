#include "feedback/sound/se_manager.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace swell {

void SEManager::Describe(TypeBuilder<SEManager>& t) {
  t.Field("audioSources", &SEManager::audioSources);
}

void SEManager::Play(SoundClip* clip) {
  PlayOn(clip, 0, DEFAULT_VOLUME);
}

void SEManager::Play(SoundClip* clip, uint8_t priority) {
  PlayOn(clip, priority, DEFAULT_VOLUME);
}

void SEManager::Play(SoundClip* clip, float volume) {
  PlayOn(clip, 0, volume);
}

void SEManager::PlayOn(SoundClip* clip, int priority, float volume) {
  // Taking a source for no clip would only cut off a sound that is playing.
  if (clip == nullptr) {
    Log::Warning("SEManager: no clip to play.");
    return;
  }
  AudioSource* source = SearchAudioSource(priority);
  if (source == nullptr) return;
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
}

AudioSource* SEManager::SearchAudioSource(int priority) {
  // Entries whose source is missing (unset, or destroyed) are passed over.
  AudioSource* found = nullptr;
  for (const Ref<AudioSource>& ref : audioSources) {
    AudioSource* candidate = ref.Get();
    if (candidate != nullptr && !candidate->isPlaying()) {
      found = candidate;
      break;
    }
  }
  if (found == nullptr) {
    // Every source is busy: take over one of the same or lesser importance.
    for (const Ref<AudioSource>& ref : audioSources) {
      AudioSource* candidate = ref.Get();
      if (candidate != nullptr && candidate->priority() >= priority) {
        found = candidate;
        break;
      }
    }
  }
  audioSource = found;
  return found;
}

}  // namespace swell
