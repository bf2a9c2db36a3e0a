#pragma once
// Inside the engine layer: SDL2, opened with dlopen the first time a run needs
// a window, a controller, sound output or SDL's WAV and surface helpers. SDL
// pulls in the X11, Wayland, DRM and sound-server client libraries; linking it
// made every run (headless ones, tools, tests) load and relocate some sixty
// libraries before main. Its headers are still used for types and constants.
#include <SDL.h>

#include <future>

namespace swell {

struct SdlLibrary {
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
  decltype(&SDL_ResetHint) ResetHint;
  // Window and GL context
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&SDL_CreateWindow) CreateWindow;
  decltype(&SDL_DestroyWindow) DestroyWindow;
  decltype(&SDL_GetWindowSize) GetWindowSize;
  decltype(&SDL_GetWindowFlags) GetWindowFlags;
  decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_GL_ResetAttributes) GL_ResetAttributes;
  decltype(&SDL_GL_SetAttribute) GL_SetAttribute;
  decltype(&SDL_GL_CreateContext) GL_CreateContext;
  decltype(&SDL_GL_DeleteContext) GL_DeleteContext;
  decltype(&SDL_GL_MakeCurrent) GL_MakeCurrent;
  decltype(&SDL_GL_SetSwapInterval) GL_SetSwapInterval;
  decltype(&SDL_GL_GetDrawableSize) GL_GetDrawableSize;
  decltype(&SDL_GL_SwapWindow) GL_SwapWindow;
  // Game controllers (haptics)
  decltype(&SDL_NumJoysticks) NumJoysticks;
  decltype(&SDL_IsGameController) IsGameController;
  decltype(&SDL_GameControllerOpen) GameControllerOpen;
  decltype(&SDL_GameControllerClose) GameControllerClose;
  decltype(&SDL_GameControllerGetAttached) GameControllerGetAttached;
  decltype(&SDL_GameControllerRumble) GameControllerRumble;
  // Audio formats
  decltype(&SDL_RWFromFile) RWFromFile;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&SDL_FreeWAV) FreeWAV;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
  // Surfaces (text rasterising)
  decltype(&SDL_ConvertSurfaceFormat) ConvertSurfaceFormat;
  decltype(&SDL_FreeSurface) FreeSurface;
};

// The loaded library, or nullptr when it cannot be opened; the reason is
// logged once, as an error, on the first call.
const SdlLibrary* LoadSdlLibrary();
// Opens the library on a thread of its own (loading and relocating it takes a
// few milliseconds) and says nothing; LoadSdlLibrary then waits for it if it
// is still opening, and says what went wrong. The result must be waited for
// before the process exits.
std::future<void> PreloadSdlLibrary();
// Why LoadSdlLibrary() gave nullptr ("" when it did not).
const char* SdlLibraryProblem();

}  // namespace swell
