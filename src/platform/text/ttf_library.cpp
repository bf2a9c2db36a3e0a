/*
 * Fills one static table of SDL_ttf entry points on first request and hands out the same pointer
 * afterwards.
 */
#include "platform/text/ttf_library.h"

#include "platform/core/log.h"
#include "platform/core/shared_library.h"
#include "platform/sdl/sdl_library.h"

namespace swell {

namespace {

const TtfLibrary* Open() {
  // SDL is needed first, since GetError goes through this pointer; without it SDL_ttf is not
  // tried.
  const SdlLibrary* sdl = LoadSdlLibrary();
  if (sdl == nullptr) return nullptr;
  SharedLibrary lib("SDL_ttf", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
  static TtfLibrary ttf;
  ttf.sdl = sdl;
  SWELL_BIND(lib, TTF_Init, ttf.Init);
  SWELL_BIND(lib, TTF_Quit, ttf.Quit);
  SWELL_BIND(lib, TTF_OpenFont, ttf.OpenFont);
  SWELL_BIND(lib, TTF_CloseFont, ttf.CloseFont);
  SWELL_BIND(lib, TTF_FontAscent, ttf.FontAscent);
  SWELL_BIND(lib, TTF_FontLineSkip, ttf.FontLineSkip);
  SWELL_BIND(lib, TTF_SizeUTF8, ttf.SizeUTF8);
  SWELL_BIND(lib, TTF_RenderUTF8_Blended, ttf.RenderUTF8_Blended);
  // Checked once, after the last bind, before the table is handed out.
  if (!lib.Ok()) {
    Log::Error("text: " + lib.Problem() + "; text uses fixed metrics and is not drawn");
    return nullptr;
  }
  return &ttf;
}

}  // namespace

const char* TtfLibrary::GetError() const {
  return sdl->GetError();
}

const TtfLibrary* LoadTtfLibrary() {
  // Open runs once, even under concurrent first calls; a nullptr result is kept too, so a failed
  // load is not retried.
  static const TtfLibrary* const ttf = Open();
  return ttf;
}

}  // namespace swell
