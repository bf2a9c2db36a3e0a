/*
 * Ties the audio engine to the frame loop and registers the audio types. InstallAudio sets up
 * types, loader and system; afterwards OnPhase does its work at the end of each frame, and
 * AudioListener reaches the engine by looking the system up on each call.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "platform/core/asset_database.h"
#include "platform/core/registration.h"
#include "platform/core/startup_timings.h"
#include "platform/core/time.h"

namespace swell {

AudioSystem::AudioSystem(AudioEngineOptions options) : audio_(options) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : audio_(std::move(backend)) {}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame) return;
  // The counter stops at 2: the first frame makes it 1, the second makes it 2 and opens the
  // device, and later frames fail the first test.
  if (framesEnded_ < 2 && ++framesEnded_ == 2) audio_.OpenDevice();
  audio_.Update(Time::unscaledDeltaTime());
}

float AudioListener::volume() {
  AudioSystem* system = FindSystem<AudioSystem>();
  return system != nullptr ? system->audio().ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = FindSystem<AudioSystem>()) system->audio().SetListenerVolume(volume);
}

void RegisterAudioTypes() {
  auto& r = TypeRegistry::Get();
  r.Add<SoundClip, Asset>("SoundClip");
  r.Add<AudioSource, Behaviour>("AudioSource");
}

AudioSystem& InstallAudio(Engine& engine, bool headless) {
  StartupTimings::Scope timing(StartupPhase::Audio);
  RegisterAudioTypes();
  engine.assets().RegisterLoader(TypeOf<SoundClip>(), LoadSoundClipAsset);
  // A repeated call registers types and loader again but keeps the existing system, so its
  // `headless` argument has no effect.
  if (AudioSystem* existing = engine.System<AudioSystem>()) return *existing;
  return engine.AddSystem(
      std::make_unique<AudioSystem>(AudioEngineOptions{.headless = headless, .deviceLater = true}));
}

}  // namespace swell
