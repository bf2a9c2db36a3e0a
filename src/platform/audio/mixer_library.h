#pragma once
// Inside the audio library: SDL_mixer, opened with dlopen the first time a run
// opens a sound device. SDL_mixer pulls in a synthesiser, decoders and a sound
// server's client; linking it directly made every run (headless ones, tools,
// tests) load and relocate those libraries at start-up for nothing.
#include <SDL_mixer.h>

namespace swell {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_MasterVolume) MasterVolume;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GetChunk) GetChunk;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw;
  decltype(&Mix_FreeChunk) FreeChunk;
};

// The loaded library, or nullptr (with the reason logged once) when it cannot be opened.
const MixerLibrary* LoadMixerLibrary();

}  // namespace swell
