/*
 * Draws laid-out text into an RGBA image. Plain or rich text is first split into lines; these are
 * laid out, a transparent image of the layout's size is allocated, and each placed run is rendered
 * by SDL_ttf and blended into it. An outline is added last, to the finished image, so it surrounds
 * the text as a whole and not each run.
 */
#include "platform/text/text_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  // Also keeps the division below from being 0/0: past this point outA is at least sa.
  if (sa <= 0) return;
  const float da = dst[3] / 255.0f;
  // Over a transparent pixel da is 0, so outA equals sa and the source colour comes through
  // unchanged. Over an opaque one outA is 1, and a source alpha of 51 (0.2) mixes 20% of the
  // source with 80% of what was there.
  const float outA = sa + da * (1 - sa);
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
  // The conversion makes a separate surface, so this one is released before the null check and the
  // failure path frees it too.
  sdl.FreeSurface(rendered);
  if (bytes == nullptr) return;
  // The surface has its baseline one font ascent below its top: baseline 30 and ascent 24 put the
  // top row at 6, so runs of different sizes share a baseline.
  const int top = placed.baseline - ttf.FontAscent(font);
  for (int y = 0; y < bytes->h; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= image.height) continue;
    const auto* row =
        static_cast<const uint8_t*>(bytes->pixels) + static_cast<size_t>(y) * bytes->pitch;
    for (int x = 0; x < bytes->w; ++x) {
      const int tx = placed.x + x;
      // Pixels outside the measured size are clipped; an x past the edge would otherwise land in a
      // neighbouring row.
      if (tx < 0 || tx >= image.width) continue;
      BlendPixel(&image.rgba[(static_cast<size_t>(ty) * image.width + tx) * 4], row + x * 4);
    }
  }
  sdl.FreeSurface(bytes);
}

// Puts a ring of `width` pixels of `color` around the glyphs: the distance of
// every pixel to the nearest inked one (a two-pass chamfer transform, so the
// cost does not grow with the width), turned into coverage with a one-pixel
// soft edge, and the glyphs drawn over it.
TextImage Outlined(const TextImage& glyphs, int width, TextColor color) {
  TextImage out;
  // Room for the ring on both sides: 40 x 20 with width 3 becomes 46 x 26.
  out.width = glyphs.width + 2 * width;
  out.height = glyphs.height + 2 * width;
  const int w = out.width, h = out.height;
  // Far beyond real distances, yet low enough that adding a step cannot overflow.
  constexpr float kFar = std::numeric_limits<float>::max() / 4;
  std::vector<float> d(static_cast<size_t>(w) * h, kFar);
  for (int y = 0; y < glyphs.height; ++y) {
    for (int x = 0; x < glyphs.width; ++x) {
      const float a = glyphs.Pixel(x, y)[3] / 255.0f;
      // Faint edge pixels start a little way off: alpha 0.25 gives 0.25, while 0.5 or more gives
      // 0.
      if (a > 0) d[static_cast<size_t>(y + width) * w + x + width] = std::max(0.0f, 0.5f - a);
    }
  }
  constexpr float kDiagonal = 1.41421356f;
  auto at = [&](int x, int y) -> float& { return d[static_cast<size_t>(y) * w + x]; };
  auto relax = [&](int x, int y, int nx, int ny, float step) {
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    at(x, y) = std::min(at(x, y), at(nx, ny) + step);
  };
  // This pass carries distances right and down, the next one left and up. Each reads neighbours
  // its own scan has already updated, so loop direction and neighbours must change together. A
  // pixel two right and one down from ink gets 1 + 1.414 = 2.414, slightly over the true 2.236.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      relax(x, y, x - 1, y, 1);
      relax(x, y, x, y - 1, 1);
      relax(x, y, x - 1, y - 1, kDiagonal);
      relax(x, y, x + 1, y - 1, kDiagonal);
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, x + 1, y, 1);
      relax(x, y, x, y + 1, 1);
      relax(x, y, x + 1, y + 1, kDiagonal);
      relax(x, y, x - 1, y + 1, kDiagonal);
    }
  }
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // With width 2, distances up to 1.5 are fully covered, 2 is half covered, and 2.5 or more is
      // clear.
      const float coverage = std::clamp(static_cast<float>(width) + 0.5f - at(x, y), 0.0f, 1.0f);
      uint8_t* p = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = static_cast<uint8_t>(std::lround(color.a * coverage));
    }
  }
  // The ring colour also fills the area under the glyphs, so their soft edges blend into the
  // outline without a gap.
  for (int y = 0; y < glyphs.height; ++y) {
    for (int x = 0; x < glyphs.width; ++x) {
      BlendPixel(&out.rgba[(static_cast<size_t>(y + width) * w + x + width) * 4],
                 glyphs.Pixel(x, y));
    }
  }
  return out;
}

TextImage WithOutline(TextImage image, const TextStyle& style) {
  // An image without pixels comes back as it is, without the margin an outline would add.
  if (style.outline <= 0 || image.width <= 0 || image.height <= 0) return image;
  return Outlined(image, style.outline, style.outlineColor);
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
  return WithOutline(RasterizeLines(measure, PlainTextLines(text, style)), style);
}

TextImage RasterizeRichText(const TextMeasure& measure, std::string_view richText,
                            const TextStyle& base) {
  return WithOutline(RasterizeLines(measure, ParseRichText(richText, base)), base);
}

}  // namespace swell
