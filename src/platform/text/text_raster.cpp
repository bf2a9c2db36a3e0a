/*
 * Turns styled text into an RGBA image by laying it out and blending each placed run into one
 * zeroed buffer. The plain and rich entry points differ only in how they split a string into
 * lines; both end in RasterizeLines, which sizes the image from the layout and hands each run to
 * DrawRun. A run that has no font or cannot be rendered is skipped, so the image keeps its
 * measured size and stays transparent there.
 */
#include "platform/text/text_raster.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/sdl/sdl_library.h"
#include "platform/text/font_set.h"
#include "platform/text/text_layout.h"
#include "platform/text/ttf_library.h"

namespace swell {

namespace {

// Source-over in straight alpha.
void BlendPixel(uint8_t* dst, const uint8_t* src) {
  const float sa = src[3] / 255.0f;
  // Besides saving work, this keeps outA above zero for the division below.
  if (sa <= 0) return;
  const float da = dst[3] / 255.0f;
  const float outA = sa + da * (1 - sa);
  // Colours are weighted by alpha and then divided by outA to return to straight alpha. White with
  // alpha 128 over opaque black gives outA = 1 and v = 128.
  for (int c = 0; c < 3; ++c) {
    const float v = (src[c] * sa + dst[c] * da * (1 - sa)) / outA;
    dst[c] = static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  }
  dst[3] = static_cast<uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f));
}

void DrawRun(const TextMeasure& measure, const PlacedRun& placed, TextImage& image) {
  const TextRun& run = *placed.run;
  TTF_Font* font = measure.Fonts().Get(run.style.size, run.style.bold);
  if (font == nullptr) return;
  const TtfLibrary& ttf = measure.Fonts().Ttf();
  const SdlLibrary& sdl = *ttf.sdl;
  const SDL_Color color{run.style.color.r, run.style.color.g, run.style.color.b, run.style.color.a};
  SDL_Surface* rendered = ttf.RenderUTF8_Blended(font, run.text.c_str(), color);
  if (rendered == nullptr) {
    Log::Error(std::string("text: cannot render a run: ") + ttf.GetError());
    return;
  }
  // SDL_ttf gives ARGB8888; ABGR8888 is R, G, B, A in memory on little-endian machines.
  SDL_Surface* bytes = sdl.ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  // The conversion made a separate surface, so the first one is freed before the null check and a
  // failed conversion leaks nothing.
  sdl.FreeSurface(rendered);
  if (bytes == nullptr) return;
  // The rendered surface has its baseline one ascent below its top row.
  const int top = placed.baseline - ttf.FontAscent(font);
  for (int y = 0; y < bytes->h; ++y) {
    const int ty = top + y;
    // Rows and columns outside the image are clipped, since the index into rgba has no other
    // bounds check.
    if (ty < 0 || ty >= image.height) continue;
    // Rows are stepped by pitch, which can be larger than w * 4.
    const auto* row =
        static_cast<const uint8_t*>(bytes->pixels) + static_cast<size_t>(y) * bytes->pitch;
    for (int x = 0; x < bytes->w; ++x) {
      const int tx = placed.x + x;
      if (tx < 0 || tx >= image.width) continue;
      BlendPixel(&image.rgba[(static_cast<size_t>(ty) * image.width + tx) * 4], row + x * 4);
    }
  }
  sdl.FreeSurface(bytes);
}

}  // namespace

TextImage RasterizeLines(const TextMeasure& measure, const std::vector<TextLine>& lines) {
  const TextLayout layout = LayOutLines(measure, lines);
  TextImage image;
  image.width = layout.width;
  image.height = layout.height;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  for (const PlacedRun& placed : layout.runs) DrawRun(measure, placed, image);
  return image;
}

TextImage RasterizeText(const TextMeasure& measure, std::string_view text, const TextStyle& style) {
  return RasterizeLines(measure, PlainTextLines(text, style));
}

TextImage RasterizeRichText(const TextMeasure& measure, std::string_view richText,
                            const TextStyle& base) {
  return RasterizeLines(measure, ParseRichText(richText, base));
}

}  // namespace swell
