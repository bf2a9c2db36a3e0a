/*
 * Fills one static table of SDL function pointers and shares it with the whole process. Both the
 * preload thread and direct callers go through Opened, whose static initialiser runs Open once. A
 * failure leaves its reason in Problem, which LoadSdlLibrary logs and SdlLibraryProblem returns.
 */
#include "platform/sdl/sdl_library.h"

#include <future>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace swell {

namespace {

std::string& Problem() {
  static std::string problem;
  return problem;
}

const SdlLibrary* Open() {
  SharedLibrary lib("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"});
  // Static because callers keep pointers to it. A new SDL function needs a field in SdlLibrary and
  // a bind here; without the bind its pointer stays null.
  static SdlLibrary sdl;
  SWELL_BIND(lib, SDL_GetError, sdl.GetError);
  SWELL_BIND(lib, SDL_InitSubSystem, sdl.InitSubSystem);
  SWELL_BIND(lib, SDL_QuitSubSystem, sdl.QuitSubSystem);
  SWELL_BIND(lib, SDL_SetHint, sdl.SetHint);
  SWELL_BIND(lib, SDL_SetHintWithPriority, sdl.SetHintWithPriority);
  SWELL_BIND(lib, SDL_ResetHint, sdl.ResetHint);
  SWELL_BIND(lib, SDL_GetCurrentVideoDriver, sdl.GetCurrentVideoDriver);
  SWELL_BIND(lib, SDL_CreateWindow, sdl.CreateWindow);
  SWELL_BIND(lib, SDL_DestroyWindow, sdl.DestroyWindow);
  SWELL_BIND(lib, SDL_GetWindowSize, sdl.GetWindowSize);
  SWELL_BIND(lib, SDL_GetWindowFlags, sdl.GetWindowFlags);
  SWELL_BIND(lib, SDL_SetWindowFullscreen, sdl.SetWindowFullscreen);
  SWELL_BIND(lib, SDL_PollEvent, sdl.PollEvent);
  SWELL_BIND(lib, SDL_GL_ResetAttributes, sdl.GL_ResetAttributes);
  SWELL_BIND(lib, SDL_GL_SetAttribute, sdl.GL_SetAttribute);
  SWELL_BIND(lib, SDL_GL_CreateContext, sdl.GL_CreateContext);
  SWELL_BIND(lib, SDL_GL_DeleteContext, sdl.GL_DeleteContext);
  SWELL_BIND(lib, SDL_GL_MakeCurrent, sdl.GL_MakeCurrent);
  SWELL_BIND(lib, SDL_GL_SetSwapInterval, sdl.GL_SetSwapInterval);
  SWELL_BIND(lib, SDL_GL_GetDrawableSize, sdl.GL_GetDrawableSize);
  SWELL_BIND(lib, SDL_GL_SwapWindow, sdl.GL_SwapWindow);
  SWELL_BIND(lib, SDL_NumJoysticks, sdl.NumJoysticks);
  SWELL_BIND(lib, SDL_IsGameController, sdl.IsGameController);
  SWELL_BIND(lib, SDL_GameControllerOpen, sdl.GameControllerOpen);
  SWELL_BIND(lib, SDL_GameControllerClose, sdl.GameControllerClose);
  SWELL_BIND(lib, SDL_GameControllerGetAttached, sdl.GameControllerGetAttached);
  SWELL_BIND(lib, SDL_GameControllerRumble, sdl.GameControllerRumble);
  SWELL_BIND(lib, SDL_RWFromFile, sdl.RWFromFile);
  SWELL_BIND(lib, SDL_LoadWAV_RW, sdl.LoadWAV_RW);
  SWELL_BIND(lib, SDL_FreeWAV, sdl.FreeWAV);
  SWELL_BIND(lib, SDL_BuildAudioCVT, sdl.BuildAudioCVT);
  SWELL_BIND(lib, SDL_ConvertAudio, sdl.ConvertAudio);
  SWELL_BIND(lib, SDL_ConvertSurfaceFormat, sdl.ConvertSurfaceFormat);
  SWELL_BIND(lib, SDL_FreeSurface, sdl.FreeSurface);
  // Asked once after the whole list: on failure no table is handed out, even if some pointers were
  // bound.
  if (!lib.Ok()) {
    Problem() = lib.Problem();
    return nullptr;
  }
  return &sdl;
}

// Opened once, by whichever thread comes first; the others wait for it.
const SdlLibrary* Opened() {
  // A null result is kept too, so a failed open is not tried again in this process.
  static const SdlLibrary* const sdl = Open();
  return sdl;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  const SdlLibrary* sdl = Opened();
  // Said on the thread that needs the library, never on the one preloading it.
  static std::once_flag said;
  if (sdl == nullptr) {
    std::call_once(said, [] {
      Log::Error(Problem() + "; this run has no window, controller, sound or text");
    });
  }
  return sdl;
}

std::future<void> PreloadSdlLibrary() {
  // The async policy forces a real thread. The returned future blocks in its destructor, so
  // dropping it at once makes the caller wait for the load.
  return std::async(std::launch::async, [] { Opened(); });
}

// Does not open the library itself. The pointer stays valid because the string is static and only
// Open writes it.
const char* SdlLibraryProblem() {
  return Problem().c_str();
}

}  // namespace swell
