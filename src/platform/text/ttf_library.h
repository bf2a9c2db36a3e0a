#pragma once
// Inside the text library: SDL_ttf, opened with dlopen when the first font
// file is opened. SDL_ttf pulls in FreeType, HarfBuzz and GLib (and SDL with
// its own chains); a run that never measures or draws text never loads them.
#include <SDL_ttf.h>

namespace swell {

struct SdlLibrary;

struct TtfLibrary {
  const SdlLibrary* sdl;  // SDL_ttf reports its errors through SDL_GetError
  decltype(&TTF_Init) Init;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFont) OpenFont;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_FontAscent) FontAscent;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;

  const char* GetError() const;
};

// The loaded library, or nullptr (with the reason logged once, as an error)
// when it or SDL cannot be opened.
const TtfLibrary* LoadTtfLibrary();

}  // namespace swell
