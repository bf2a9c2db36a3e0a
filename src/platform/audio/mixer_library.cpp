#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/log.h"

namespace swell {

namespace {

constexpr const char* kMixerFiles[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <class F>
bool Bind(void* handle, const char* name, F& out, std::string& missing) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (out == nullptr) missing += missing.empty() ? name : std::string(", ") + name;
  return out != nullptr;
}

const MixerLibrary* Open() {
  void* handle = nullptr;
  for (const char* file : kMixerFiles) {
    handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  if (handle == nullptr) {
    Log::Warning(std::string("audio: SDL_mixer cannot be loaded (") + dlerror() +
                 "), sound is off");
    return nullptr;
  }
  static MixerLibrary mixer;
  std::string missing;
  Bind(handle, "Mix_OpenAudio", mixer.OpenAudio, missing);
  Bind(handle, "Mix_CloseAudio", mixer.CloseAudio, missing);
  Bind(handle, "Mix_QuerySpec", mixer.QuerySpec, missing);
  Bind(handle, "Mix_AllocateChannels", mixer.AllocateChannels, missing);
  Bind(handle, "Mix_Volume", mixer.Volume, missing);
  Bind(handle, "Mix_MasterVolume", mixer.MasterVolume, missing);
  Bind(handle, "Mix_PlayChannel", mixer.PlayChannel, missing);
  Bind(handle, "Mix_HaltChannel", mixer.HaltChannel, missing);
  Bind(handle, "Mix_Pause", mixer.Pause, missing);
  Bind(handle, "Mix_Resume", mixer.Resume, missing);
  Bind(handle, "Mix_Playing", mixer.Playing, missing);
  Bind(handle, "Mix_GetChunk", mixer.GetChunk, missing);
  Bind(handle, "Mix_QuickLoad_RAW", mixer.QuickLoadRaw, missing);
  Bind(handle, "Mix_FreeChunk", mixer.FreeChunk, missing);
  if (!missing.empty()) {
    Log::Warning("audio: SDL_mixer lacks " + missing + ", sound is off");
    return nullptr;
  }
  return &mixer;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary() {
  // Opened once and kept for the whole process, like a directly linked library.
  static const MixerLibrary* const mixer = Open();
  return mixer;
}

}  // namespace swell
