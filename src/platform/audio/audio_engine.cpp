/*
 * Keeps a table of sources addressed by index and generation, and counts down the seconds each
 * playing one has left, so whether a source is playing never depends on the backend. A slot's
 * index doubles as the backend's voice number. Engine calls and AudioVoice handles forward to one
 * Impl; the handles hold it weakly and do nothing once the engine is gone. Both constructors set a
 * backend before any source exists, which is why later code uses it without a null check.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/trace.h"

namespace swell {

struct AudioEngine::Impl {
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    AudioSourceState state;
  };

  std::unique_ptr<AudioBackend> backend;
  // Slots are never erased, so an index stays valid for the engine's life; released ones wait in
  // freeSlots for reuse.
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  float listenerVolume = 1;
  bool paused = false;
  bool deviceWanted = false;  // OpenDevice() still to come

  // Sources take their voice on first play, often mid-race (a coin's sound):
  // room for a race's worth of voices keeps that from growing the tables.
  static constexpr size_t kReservedVoices = 256;
  Impl() {
    slots.reserve(kReservedVoices);
    freeSlots.reserve(kReservedVoices);
  }

  // Every id passes through here, so a stale one is ignored rather than reaching the slot's next
  // owner. The pointer leads into slots: do not keep it across a Create() that may grow the table.
  AudioSourceState* Find(AudioSourceId id) {
    // Slots start at generation 1, so a default id with generation 0 can never match.
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    Slot& slot = slots[id.index];
    return slot.alive && slot.generation == id.generation ? &slot.state : nullptr;
  }

  AudioSourceId Create() {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.alive = true;
    slot.state = AudioSourceState{};
    return {index, slot.generation};
  }

  void Release(AudioSourceId id) {
    if (Find(id) == nullptr) return;
    // Must come before alive is cleared: Stop() looks the id up through Find(), which would fail
    // and leave the backend's voice sounding.
    Stop(id);
    Slot& slot = slots[id.index];
    slot.alive = false;
    slot.state = AudioSourceState{};
    // Invalidates all copies of the old id: after {3, 1} is released, slot 3 is next handed out as
    // {3, 2}. Wrapping goes to 1 because 0 means no source.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    freeSlots.push_back(id.index);
  }

  void SetClip(AudioSourceId id, AudioClipPtr clip) {
    AudioSourceState* s = Find(id);
    if (s == nullptr) return;
    // Clips are compared by pointer; setting the one already in place lets it play on.
    if (s->clip != clip) Stop(id);
    s->clip = std::move(clip);
  }

  void SetVolume(AudioSourceId id, float volume) {
    AudioSourceState* s = Find(id);
    if (s == nullptr) return;
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    // A silent source only stores its volume, which Play() later passes to Start().
    if (s->playing) backend->SetVolume(static_cast<int>(id.index), s->volume);
  }

  void SetPriority(AudioSourceId id, int priority) {
    if (AudioSourceState* s = Find(id)) s->priority = std::clamp(priority, 0, 255);
  }

  void Play(AudioSourceId id) {
    AudioSourceState* s = Find(id);
    if (s == nullptr || !s->clip) return;
    // An empty clip never counts as playing and never reaches the backend. For any other, a
    // repeated Play() refills the countdown and restarts the voice.
    s->playing = s->clip->Length() > 0;
    s->remaining = s->clip->Length();
    if (s->playing) backend->Start(static_cast<int>(id.index), s->clip, s->volume);
    TraceEvent("audio.play")
        .Int("source", id.index)
        .Str("clip", s->clip->Name())
        .Num("volume", s->volume)
        .Int("priority", s->priority);
  }

  void Stop(AudioSourceId id) {
    AudioSourceState* s = Find(id);
    if (s == nullptr || !s->playing) return;
    s->playing = false;
    s->remaining = 0;
    backend->Stop(static_cast<int>(id.index));
  }

  void Update(double dt) {
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!(dt > 0) || paused) return;
    for (Slot& slot : slots) {
      if (!slot.alive || !slot.state.playing) continue;
      // With 0.05 s left and steps of 0.02 s, the source ends on the third update at -0.01, which
      // is then reset to 0.
      slot.state.remaining -= dt;
      // The backend's own sound ends by itself at the same moment. The tolerance,
      // well under one sample, absorbs rounding in sums of frame steps.
      if (slot.state.remaining <= 1e-6) {
        slot.state.remaining = 0;
        slot.state.playing = false;
      }
    }
  }
};

AudioEngine::AudioEngine(AudioEngineOptions options) : impl_(std::make_shared<Impl>()) {
  // Headless wins over deviceLater: no device is then opened, not even by OpenDevice().
  impl_->deviceWanted = !options.headless && options.deviceLater;
  if (!options.headless && !options.deviceLater) impl_->backend = OpenMixerAudioBackend();
  // Silence covers three cases: headless, a device still to come, and a device that failed to
  // open.
  if (!impl_->backend) impl_->backend = MakeNullAudioBackend();
  impl_->backend->SetMasterVolume(impl_->listenerVolume);
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : impl_(std::make_shared<Impl>()) {
  impl_->backend = backend ? std::move(backend) : MakeNullAudioBackend();
  impl_->backend->SetMasterVolume(impl_->listenerVolume);
}

AudioEngine::~AudioEngine() = default;

const char* AudioEngine::BackendName() const {
  return impl_->backend->Name();
}
void AudioEngine::OpenDevice() {
  if (!impl_->deviceWanted) return;
  // Cleared before the attempt, so a failed open is not tried again.
  impl_->deviceWanted = false;
  std::unique_ptr<AudioBackend> device = OpenMixerAudioBackend();
  if (!device) return;
  // The new backend has seen none of the earlier calls, so the listener volume and pause state are
  // carried over before it replaces the silent one. Voices are not restarted; a source is heard
  // from its next Play().
  device->SetMasterVolume(impl_->listenerVolume);
  device->SetPaused(impl_->paused);
  impl_->backend = std::move(device);
}
AudioSourceId AudioEngine::CreateSource() {
  return impl_->Create();
}
void AudioEngine::ReleaseSource(AudioSourceId id) {
  impl_->Release(id);
}
bool AudioEngine::IsValid(AudioSourceId id) const {
  return impl_->Find(id) != nullptr;
}
AudioVoice AudioEngine::CreateVoice() {
  return AudioVoice(impl_, impl_->Create());
}
const AudioSourceState* AudioEngine::State(AudioSourceId id) const {
  return impl_->Find(id);
}
void AudioEngine::SetClip(AudioSourceId id, AudioClipPtr clip) {
  impl_->SetClip(id, std::move(clip));
}
void AudioEngine::SetVolume(AudioSourceId id, float volume) {
  impl_->SetVolume(id, volume);
}
void AudioEngine::SetPriority(AudioSourceId id, int priority) {
  impl_->SetPriority(id, priority);
}
bool AudioEngine::IsPlaying(AudioSourceId id) const {
  const AudioSourceState* s = impl_->Find(id);
  return s != nullptr && s->playing;
}
void AudioEngine::Play(AudioSourceId id) {
  impl_->Play(id);
}
void AudioEngine::Stop(AudioSourceId id) {
  impl_->Stop(id);
}
float AudioEngine::ListenerVolume() const {
  return impl_->listenerVolume;
}
void AudioEngine::SetListenerVolume(float volume) {
  impl_->listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  impl_->backend->SetMasterVolume(impl_->listenerVolume);
  TraceEvent("audio.listener").Num("volume", impl_->listenerVolume);
}
bool AudioEngine::Paused() const {
  return impl_->paused;
}
void AudioEngine::SetPaused(bool paused) {
  // Repeating the current state reaches neither the backend nor the trace.
  if (impl_->paused == paused) return;
  impl_->paused = paused;
  impl_->backend->SetPaused(paused);
  TraceEvent("audio.paused").Bool("paused", paused);
}
void AudioEngine::Update(double unscaledDt) {
  impl_->Update(unscaledDt);
}

AudioVoice::~AudioVoice() {
  Release();
}

// The source moves with its id; the emptied handle then has nothing to release.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : engine_(std::move(other.engine_)), id_(std::exchange(other.id_, AudioSourceId{})) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this != &other) {
    // Gives back the source held so far; otherwise its slot would stay taken with no owner to free
    // it.
    Release();
    engine_ = std::move(other.engine_);
    id_ = std::exchange(other.id_, AudioSourceId{});
  }
  return *this;
}

AudioVoice::operator bool() const {
  // Locking keeps Impl alive for the length of the call, here and in the methods below.
  auto engine = engine_.lock();
  return engine && engine->Find(id_) != nullptr;
}

AudioClipPtr AudioVoice::Clip() const {
  auto engine = engine_.lock();
  const AudioSourceState* s = engine ? engine->Find(id_) : nullptr;
  return s != nullptr ? s->clip : nullptr;
}
void AudioVoice::SetClip(AudioClipPtr clip) {
  if (auto engine = engine_.lock()) engine->SetClip(id_, std::move(clip));
}
float AudioVoice::Volume() const {
  auto engine = engine_.lock();
  const AudioSourceState* s = engine ? engine->Find(id_) : nullptr;
  return s != nullptr ? s->volume : 0.0f;
}
void AudioVoice::SetVolume(float volume) {
  if (auto engine = engine_.lock()) engine->SetVolume(id_, volume);
}
int AudioVoice::Priority() const {
  auto engine = engine_.lock();
  const AudioSourceState* s = engine ? engine->Find(id_) : nullptr;
  // Without a source this reads as the default priority, while Volume() reads as 0.
  return s != nullptr ? s->priority : 128;
}
void AudioVoice::SetPriority(int priority) {
  if (auto engine = engine_.lock()) engine->SetPriority(id_, priority);
}
bool AudioVoice::IsPlaying() const {
  auto engine = engine_.lock();
  const AudioSourceState* s = engine ? engine->Find(id_) : nullptr;
  return s != nullptr && s->playing;
}
void AudioVoice::Play() {
  if (auto engine = engine_.lock()) engine->Play(id_);
}
void AudioVoice::Stop() {
  if (auto engine = engine_.lock()) engine->Stop(id_);
}
// May be called repeatedly: the first call drops both the engine and the id, so later ones find
// nothing.
void AudioVoice::Release() {
  if (auto engine = engine_.lock()) engine->Release(id_);
  engine_.reset();
  id_ = {};
}

}  // namespace swell
