/*
 * Looks up the SDL_mixer functions by name at run time and fills one table that the whole process
 * shares. If the library object reports a problem, the caller gets nullptr.
 */
#include "platform/audio/mixer_library.h"

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace swell {

namespace {

const MixerLibrary* Open() {
  SharedLibrary lib("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
  // Static, so the returned pointer outlives this call.
  static MixerLibrary mixer;
  lib.Bind("Mix_OpenAudio", mixer.OpenAudio);
  lib.Bind("Mix_CloseAudio", mixer.CloseAudio);
  lib.Bind("Mix_QuerySpec", mixer.QuerySpec);
  lib.Bind("Mix_AllocateChannels", mixer.AllocateChannels);
  lib.Bind("Mix_Volume", mixer.Volume);
  lib.Bind("Mix_MasterVolume", mixer.MasterVolume);
  lib.Bind("Mix_PlayChannel", mixer.PlayChannel);
  lib.Bind("Mix_HaltChannel", mixer.HaltChannel);
  lib.Bind("Mix_Pause", mixer.Pause);
  lib.Bind("Mix_Resume", mixer.Resume);
  lib.Bind("Mix_Playing", mixer.Playing);
  lib.Bind("Mix_GetChunk", mixer.GetChunk);
  lib.Bind("Mix_QuickLoad_RAW", mixer.QuickLoadRaw);
  lib.Bind("Mix_FreeChunk", mixer.FreeChunk);
  if (!lib.Ok()) {
    Log::Warning("audio: " + lib.Problem() + ", sound is off");
    return nullptr;
  }
  return &mixer;
}

}  // namespace

// The static initialiser runs once, even with several threads calling. A nullptr result is kept
// too, so a failed open is not tried again or logged twice.
const MixerLibrary* LoadMixerLibrary() {
  // Opened once and kept for the whole process, like a directly linked library.
  static const MixerLibrary* const mixer = Open();
  return mixer;
}

}  // namespace swell
