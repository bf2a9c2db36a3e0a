#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_library.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_library.h"

namespace swell {

namespace {

bool g_mixerInUse = false;
bool g_leaveDeviceToExit = false;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp also matters because a negative
// volume makes SDL_mixer report the level instead of setting it.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Whether a sound output can be there at all: a driver asked for by name, a
// sound server's socket, or an ALSA playback device. On a machine without a
// sound card ALSA's open fails only after about 100 ms of searching, and the
// dummy driver it falls back to then holds the exit for its buffer: with
// nothing to play on, the engine goes silent at once instead.
bool SoundOutputMayExist() {
#if defined(__EMSCRIPTEN__)
  return true;  // the browser's WebAudio, started at the first tap
#else
  if (std::getenv("SDL_AUDIODRIVER") != nullptr || std::getenv("PULSE_SERVER") != nullptr)
    return true;
  std::error_code error;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (std::filesystem::exists(dir / socket, error)) return true;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with('p')) return true;  // a playback device
  }
  return false;
#endif
}

// A failed open undoes its own InitSubSystem, so success leaves exactly one for the backend's
// destructor to balance.
bool OpenDevice(const SdlLibrary& sdl, const MixerLibrary& mix) {
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (mix.OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Info(std::string("audio: no sound device (") + sdl.GetError() +
            "), trying the dummy driver");
  // Must be set before the second init, which is when SDL picks its driver. Override priority
  // beats a driver chosen through the environment.
  sdl.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (mix.OpenAudio(kAudioSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
  }
  Log::Warning(std::string("audio: the dummy driver did not open either (") + sdl.GetError() +
               "), sound is off");
  return false;
}

// One mixer channel per voice. Clips are converted to the device's format once
// and kept as chunks while a source still holds the clip.
class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend(const SdlLibrary& sdl, const MixerLibrary& mix) : sdl_(sdl), mix_(mix) {
    g_mixerInUse = true;
    // The device may run at another rate or channel count than requested, so clips are converted
    // to what it reports here.
    mix_.QuerySpec(&frequency_, &format_, &channels_);
    // Drops SDL_mixer's default channels so that the real count matches allocated_, which starts
    // at 0.
    mix_.AllocateChannels(0);
  }

  ~MixerAudioBackend() override {
    mix_.HaltChannel(-1);
    for (auto& [clip, entry] : chunks_) mix_.FreeChunk(entry.chunk);
    // The device goes with the process; the mixer stays taken until then.
    if (g_leaveDeviceToExit) return;
    mix_.CloseAudio();
    sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerInUse = false;
  }

  const char* Name() const override { return "sdl_mixer"; }

  void Start(int voice, const AudioClipPtr& clip, float volume) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) return;
    // Channels grow on demand and are not shrunk: voice 5 with 3 allocated raises the count to 6.
    if (voice >= allocated_) allocated_ = mix_.AllocateChannels(voice + 1);
    mix_.Volume(voice, MixerVolume(volume));
    mix_.PlayChannel(voice, chunk, 0);
    // Pausing affects only channels that are active at that moment, so one started during a pause
    // has to be paused by itself.
    if (paused_) mix_.Pause(voice);
  }

  void Stop(int voice) override {
    if (voice < allocated_) mix_.HaltChannel(voice);
  }

  void SetVolume(int voice, float volume) override {
    if (voice < allocated_) mix_.Volume(voice, MixerVolume(volume));
  }

  void SetMasterVolume(float volume) override { mix_.MasterVolume(MixerVolume(volume)); }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) {
      mix_.Pause(-1);
    } else {
      mix_.Resume(-1);
    }
  }

 private:
  bool paused_ = false;

  // Holding the clip keeps its address from being reused by another clip while that address is the
  // map key.
  struct Entry {
    AudioClipPtr clip;
    std::vector<Uint8> pcm;  // Mix_QuickLoad_RAW does not copy: the chunk points in here
    Mix_Chunk* chunk = nullptr;
  };

  // Playing is checked as well because GetChunk still returns the last chunk after a channel has
  // finished.
  bool Sounding(const Mix_Chunk* chunk) const {
    for (int c = 0; c < allocated_; ++c) {
      if (mix_.Playing(c) != 0 && mix_.GetChunk(c) == chunk) return true;
    }
    return false;
  }

  void PruneUnused() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      // A count of 1 means only this cache holds the clip, yet a channel may still be reading its
      // chunk.
      if (it->second.clip.use_count() == 1 && !Sounding(it->second.chunk)) {
        mix_.FreeChunk(it->second.chunk);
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
    if (sdl_.BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                           kAudioSampleRate, format_, static_cast<Uint8>(channels_),
                           frequency_) < 0) {
      Log::Error("audio: cannot convert clip \"" + clip->Name() + "\": " + sdl_.GetError());
      return nullptr;
    }
    const size_t bytes = clip->Samples().size() * sizeof(int16_t);
    Entry entry;
    entry.clip = clip;
    // SDL converts in place and needs room for the largest stage: 1000 mono samples take 2000
    // bytes, and a len_mult of 2 makes the buffer 4000.
    entry.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(entry.pcm.data(), clip->Samples().data(), bytes);
    Uint32 converted = static_cast<Uint32>(bytes);
    if (cvt.needed) {
      cvt.buf = entry.pcm.data();
      cvt.len = static_cast<int>(bytes);
      if (sdl_.ConvertAudio(&cvt) < 0) {
        Log::Error("audio: cannot convert clip \"" + clip->Name() + "\": " + sdl_.GetError());
        return nullptr;
      }
      converted = static_cast<Uint32>(cvt.len_cvt);
    }
    entry.chunk = mix_.QuickLoadRaw(entry.pcm.data(), converted);
    if (entry.chunk == nullptr) return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    // Moving the entry keeps the vector's heap block, so the chunk's pointer into it stays valid.
    chunks_.emplace(clip.get(), std::move(entry));
    return chunk;
  }

  const SdlLibrary& sdl_;
  const MixerLibrary& mix_;
  int frequency_ = kAudioSampleRate;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  int allocated_ = 0;
  std::unordered_map<const AudioClip*, Entry> chunks_;
};

}  // namespace

void LeaveSoundDeviceToProcessExit() {
  g_leaveDeviceToExit = true;
}

std::unique_ptr<AudioBackend> OpenMixerAudioBackend() {
  if (g_leaveDeviceToExit) return nullptr;
  if (g_mixerInUse) {
    Log::Warning("audio: another audio engine holds the mixer; this one stays silent");
    return nullptr;
  }
  if (!SoundOutputMayExist()) {
    Log::Info("audio: no sound device on this machine; sound is off");
    return nullptr;
  }
  const SdlLibrary* sdl = LoadSdlLibrary();
  if (sdl == nullptr) return nullptr;
  const MixerLibrary* mix = LoadMixerLibrary();
  if (mix == nullptr || !OpenDevice(*sdl, *mix)) return nullptr;
  return std::make_unique<MixerAudioBackend>(*sdl, *mix);
}

}  // namespace swell
