#pragma once
// Turning label text into pixels for the UI renderer to upload as a texture.
//
// Images are RGBA8 bytes (R, G, B, A in memory), rows top to bottom, straight
// (not premultiplied) alpha, sized to the text's measured size, so they upload
// as GL_RGBA / GL_UNSIGNED_BYTE. With fallback metrics the image has the right
// size and is fully transparent.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/rich_text.h"
#include "platform/text/text_measure.h"

namespace swell {

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Pixel (x, y) as {r, g, b, a}.
  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

TextImage RasterizeLines(const TextMeasure& measure, const std::vector<TextLine>& lines);
TextImage RasterizeText(const TextMeasure& measure, std::string_view text, const TextStyle& style);
TextImage RasterizeRichText(const TextMeasure& measure, std::string_view richText,
                            const TextStyle& base);

}  // namespace swell
