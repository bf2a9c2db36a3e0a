/*
 * Binds the SDL_mixer entry points into one static table of function pointers, which callers share
 * by pointer for the rest of the process.
 */
#include "platform/audio/mixer_library.h"

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace swell {

namespace {

const MixerLibrary* Open() {
  SharedLibrary lib("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
  static MixerLibrary mixer;
  SWELL_BIND(lib, Mix_OpenAudio, mixer.OpenAudio);
  SWELL_BIND(lib, Mix_CloseAudio, mixer.CloseAudio);
  SWELL_BIND(lib, Mix_QuerySpec, mixer.QuerySpec);
  SWELL_BIND(lib, Mix_AllocateChannels, mixer.AllocateChannels);
  SWELL_BIND(lib, Mix_Volume, mixer.Volume);
  SWELL_BIND(lib, Mix_MasterVolume, mixer.MasterVolume);
  SWELL_BIND(lib, Mix_PlayChannel, mixer.PlayChannel);
  SWELL_BIND(lib, Mix_HaltChannel, mixer.HaltChannel);
  SWELL_BIND(lib, Mix_Pause, mixer.Pause);
  SWELL_BIND(lib, Mix_Resume, mixer.Resume);
  SWELL_BIND(lib, Mix_Playing, mixer.Playing);
  SWELL_BIND(lib, Mix_GetChunk, mixer.GetChunk);
  SWELL_BIND(lib, Mix_QuickLoad_RAW, mixer.QuickLoadRaw);
  SWELL_BIND(lib, Mix_FreeChunk, mixer.FreeChunk);
  // Checked once after all the binds, so a caller gets either the whole table or nullptr and needs
  // no test per function pointer.
  if (!lib.Ok()) {
    Log::Warning("audio: " + lib.Problem() + ", sound is off");
    return nullptr;
  }
  return &mixer;
}

}  // namespace

// The static keeps a failed result too: after one nullptr, later calls return nullptr again
// without another attempt or a second warning.
const MixerLibrary* LoadMixerLibrary() {
  // Opened once and kept for the whole process, like a directly linked library.
  static const MixerLibrary* const mixer = Open();
  return mixer;
}

}  // namespace swell
