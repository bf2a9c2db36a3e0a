#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace swell {

namespace {

bool g_mixerInUse = false;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Info(std::string("audio: no sound device (") + SDL_GetError() +
            "), trying the dummy driver");
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Warning(std::string("audio: the dummy driver did not open either (") + SDL_GetError() +
               "), sound is off");
  return false;
}

// One mixer channel per voice. Clips are converted to the device's format once
// and kept as chunks while a source still holds the clip.
class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() {
    g_mixerInUse = true;
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_AllocateChannels(0);
  }

  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerInUse = false;
  }

  const char* Name() const override { return "sdl_mixer"; }

  void Start(int voice, const AudioClipPtr& clip, float volume) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return;
    if (voice >= allocated_) allocated_ = Mix_AllocateChannels(voice + 1);
    Mix_Volume(voice, MixerVolume(volume));
    Mix_PlayChannel(voice, chunk, 0);
    if (paused_) Mix_Pause(voice);
  }

  void Stop(int voice) override {
    if (voice < allocated_) Mix_HaltChannel(voice);
  }

  void SetVolume(int voice, float volume) override {
    if (voice < allocated_) Mix_Volume(voice, MixerVolume(volume));
  }

  void SetMasterVolume(float volume) override { Mix_MasterVolume(MixerVolume(volume)); }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }

 private:
  bool paused_ = false;

  struct Entry {
    AudioClipPtr clip;
    std::vector<Uint8> pcm;  // Mix_QuickLoad_RAW does not copy: the chunk points in here
    Mix_Chunk* chunk = nullptr;
  };

  bool Sounding(const Mix_Chunk* chunk) const {
    for (int c = 0; c < allocated_; ++c) {
      if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
  }

  void PruneUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.use_count() == 1 && !Sounding(it->second.chunk)) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->Samples().empty()) return nullptr;
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.chunk;
    PruneUnused();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                          kAudioSampleRate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
      Log::Error("audio: cannot convert clip \"" + clip->Name() + "\": " + SDL_GetError());
      return nullptr;
    }
    const size_t bytes = clip->Samples().size() * sizeof(int16_t);
    Entry entry;
    entry.clip = clip;
    entry.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(entry.pcm.data(), clip->Samples().data(), bytes);
    Uint32 converted = static_cast<Uint32>(bytes);
    if (cvt.needed) {
      cvt.buf = entry.pcm.data();
      cvt.len = static_cast<int>(bytes);
      if (SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("audio: cannot convert clip \"" + clip->Name() + "\": " + SDL_GetError());
        return nullptr;
      }
      converted = static_cast<Uint32>(cvt.len_cvt);
    }
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), converted);
    if (entry.chunk == nullptr) return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    chunks_.emplace(clip.get(), std::move(entry));
    return chunk;
  }

  int frequency_ = kAudioSampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  int allocated_ = 0;
  std::unordered_map<const AudioClip*, Entry> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudioBackend() {
  if (g_mixerInUse) {
    Log::Warning("audio: another audio engine holds the mixer; this one stays silent");
    return nullptr;
  }
  if (!OpenDevice()) return nullptr;
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace swell
