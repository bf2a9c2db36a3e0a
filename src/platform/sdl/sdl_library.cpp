/*
 * Opens SDL2 at run time and fills one table of function pointers for callers to use in place of
 * linked SDL functions. LoadSdlLibrary runs Open a single time and remembers its result, success
 * or failure, so later calls cost nothing and a failed load is not retried. On failure the reason
 * stays in a static string that SdlLibraryProblem reads, so that text has meaning only after
 * LoadSdlLibrary has been called.
 */
#include "platform/sdl/sdl_library.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace swell {

namespace {

// Kept as a function-local static so it is constructed on first use, whatever order other static
// objects start in.
std::string& Problem() {
  static std::string problem;
  return problem;
}

const SdlLibrary* Open() {
  SharedLibrary lib("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"});
  // Static storage keeps the table at a fixed address, so the pointer returned below stays valid
  // after Open ends.
  static SdlLibrary sdl;
  lib.Bind("SDL_GetError", sdl.GetError);
  lib.Bind("SDL_InitSubSystem", sdl.InitSubSystem);
  lib.Bind("SDL_QuitSubSystem", sdl.QuitSubSystem);
  lib.Bind("SDL_SetHint", sdl.SetHint);
  lib.Bind("SDL_SetHintWithPriority", sdl.SetHintWithPriority);
  lib.Bind("SDL_ResetHint", sdl.ResetHint);
  lib.Bind("SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver);
  lib.Bind("SDL_CreateWindow", sdl.CreateWindow);
  lib.Bind("SDL_DestroyWindow", sdl.DestroyWindow);
  lib.Bind("SDL_GetWindowSize", sdl.GetWindowSize);
  lib.Bind("SDL_GetWindowFlags", sdl.GetWindowFlags);
  lib.Bind("SDL_SetWindowFullscreen", sdl.SetWindowFullscreen);
  lib.Bind("SDL_PollEvent", sdl.PollEvent);
  lib.Bind("SDL_GL_ResetAttributes", sdl.GL_ResetAttributes);
  lib.Bind("SDL_GL_SetAttribute", sdl.GL_SetAttribute);
  lib.Bind("SDL_GL_CreateContext", sdl.GL_CreateContext);
  lib.Bind("SDL_GL_DeleteContext", sdl.GL_DeleteContext);
  lib.Bind("SDL_GL_MakeCurrent", sdl.GL_MakeCurrent);
  lib.Bind("SDL_GL_SetSwapInterval", sdl.GL_SetSwapInterval);
  lib.Bind("SDL_GL_GetDrawableSize", sdl.GL_GetDrawableSize);
  lib.Bind("SDL_GL_SwapWindow", sdl.GL_SwapWindow);
  lib.Bind("SDL_NumJoysticks", sdl.NumJoysticks);
  lib.Bind("SDL_IsGameController", sdl.IsGameController);
  lib.Bind("SDL_GameControllerOpen", sdl.GameControllerOpen);
  lib.Bind("SDL_GameControllerClose", sdl.GameControllerClose);
  lib.Bind("SDL_GameControllerGetAttached", sdl.GameControllerGetAttached);
  lib.Bind("SDL_GameControllerRumble", sdl.GameControllerRumble);
  lib.Bind("SDL_RWFromFile", sdl.RWFromFile);
  lib.Bind("SDL_LoadWAV_RW", sdl.LoadWAV_RW);
  lib.Bind("SDL_FreeWAV", sdl.FreeWAV);
  lib.Bind("SDL_BuildAudioCVT", sdl.BuildAudioCVT);
  lib.Bind("SDL_ConvertAudio", sdl.ConvertAudio);
  lib.Bind("SDL_ConvertSurfaceFormat", sdl.ConvertSurfaceFormat);
  lib.Bind("SDL_FreeSurface", sdl.FreeSurface);
  // Checked once after all the binds, so callers get either the table or nullptr and need no test
  // for each function.
  if (!lib.Ok()) {
    Problem() = lib.Problem();
    Log::Error(lib.Problem() + "; this run has no window, controller, sound or text");
    return nullptr;
  }
  return &sdl;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  // The language runs this initialiser once even when several threads make the first call
  // together; the others wait for it.
  static const SdlLibrary* const sdl = Open();
  return sdl;
}

const char* SdlLibraryProblem() {
  return Problem().c_str();
}

}  // namespace swell
